// Latin-1 takes one or two bytes of UTF-8.
#include "platform/host/latin1_text.h"

namespace host {

void pushLatin1Text(std::uint32_t c, std::deque<Event>& out) {
  if (c < 0x20 || c == 0x7F || c >= 0x100) return;
  Event text;
  text.type = EventType::kText;
  if (c < 0x80) {
    text.text[0] = char(c);
  } else {
    text.text[0] = char(0xC0 | (c >> 6));
    text.text[1] = char(0x80 | (c & 0x3F));
  }
  out.push_back(text);
}

}  // namespace host
