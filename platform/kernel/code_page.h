// The layer's code page, 932 (Shift JIS): which bytes open a double-byte character, and the
// upper-casing that the platform applies to text. Only the rules the program relies on.
#pragma once

#include "platform/types.h"

// True for a byte that begins a double-byte character; the byte after it belongs to it. The
// one statement of the rule: the GDI's text decoding and the edits' typing use it too.
constexpr bool IsDBCSLeadByte(BYTE byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Upper-cases the text in place (a to z become A to Z; double-byte characters and every other
// byte stay whole) and returns it.
LPSTR AnsiUpper(LPSTR text);
