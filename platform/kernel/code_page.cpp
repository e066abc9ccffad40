// Code page 932's AnsiUpper, on the header's lead-byte rule. Half-width katakana (0xA1 to
// 0xDF) are single bytes and have no case; nothing else changes case.
#include "platform/kernel/code_page.h"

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
