// The key press's characters by XLookupString (Latin-1), control characters left out: the
// layer makes Backspace's character from the key itself.
#include "platform/host/x11/x11_plain_text.h"

#include <X11/Xutil.h>
#include <string.h>

#include "platform/host/latin1_text.h"

namespace host {

void plainTextFromKeyPress(const XKeyEvent& press, std::deque<Event>& out) {
  XKeyEvent key = press;
  char typed[8] = {};
  const int length = XLookupString(&key, typed, sizeof typed, nullptr, nullptr);
  for (int i = 0; i < length; ++i) pushLatin1Text(static_cast<unsigned char>(typed[i]), out);
  // It may have been a password's.
  explicit_bzero(typed, sizeof typed);
  explicit_bzero(&key, sizeof key);
}

}  // namespace host
