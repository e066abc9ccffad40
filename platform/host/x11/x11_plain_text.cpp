// The key press's characters by XLookupString (Latin-1), control characters left out: the
// layer makes Backspace's character from the key itself.
#include "platform/host/x11/x11_plain_text.h"

#include <X11/Xutil.h>
#include <string.h>

namespace host {

void plainTextFromKeyPress(const XKeyEvent& press, std::deque<Event>& out) {
  XKeyEvent key = press;
  char typed[8] = {};
  const int length = XLookupString(&key, typed, sizeof typed, nullptr, nullptr);
  for (int i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(typed[i]);
    if (c < 0x20 || c == 0x7F) continue;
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
  // It may have been a password's.
  explicit_bzero(typed, sizeof typed);
  explicit_bzero(&key, sizeof key);
}

}  // namespace host
