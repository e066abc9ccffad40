// The cursor: which shape is set (the arrow by default, none to hide it), the show count, and
// its position, which the host keeps. Cursor shapes other than the arrow are not here.
#include "platform/host/host.h"
#include "platform/user/user_state.h"

namespace {

void showOnHost() {
  const user::UserState& s = user::state();
  host::current().showCursor(s.cursor && s.cursorShowCount >= 0);
}

}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = user::state().cursor;
  user::state().cursor = cursor;
  showOnHost();
  return previous;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  return !instance && name == static_cast<LPCSTR>(IDC_ARROW) ? user::kArrowCursor : HCURSOR();
}

void GetCursorPos(POINT* point) {
  if (point != nullptr) *point = host::current().cursorPosition();
}

void SetCursorPos(int x, int y) { host::current().moveCursor(x, y); }

int ShowCursor(BOOL show) {
  int& count = user::state().cursorShowCount;
  count += show != 0 ? 1 : -1;
  showOnHost();
  return count;
}
