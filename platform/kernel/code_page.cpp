// Code page 932 as the program needs it: lead-byte classification and AnsiUpper. Half-width
// katakana (0xA1 to 0xDF) are single bytes and have no case; nothing else changes case.
#include "platform/kernel/code_page.h"

bool IsDBCSLeadByte(BYTE byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

LPSTR AnsiUpper(LPSTR text) {
  if (text == nullptr) return text;
  for (char* cursor = text; *cursor != '\0'; ++cursor) {
    BYTE byte = BYTE(*cursor);
    if (IsDBCSLeadByte(byte)) {
      // The trail byte may look like a lower-case letter; it is part of the character.
      if (cursor[1] == '\0') break;
      ++cursor;
    } else if (byte >= 'a' && byte <= 'z') {
      *cursor = char(byte - 'a' + 'A');
    }
  }
  return text;
}
