// SetCapture, ReleaseCapture and GetCapture: one window of the program takes the mouse
// messages wherever the pointer is, as a pressed button or a selecting edit needs. The
// capture ends with ReleaseCapture or when its window goes; WM_CANCELMODE and captures of
// other programs' windows are left out.
#include "platform/user/capture.h"

#include "platform/user/user_state.h"

namespace user {

HWND captureWindow() {
  HWND& captured = state().capture;
  if (captured && find(captured) == nullptr) captured = nullptr;
  return captured;
}

}  // namespace user

HWND SetCapture(HWND window) {
  const HWND previous = user::captureWindow();
  user::state().capture = user::find(window) != nullptr ? window : HWND();
  return previous;
}

void ReleaseCapture() { user::state().capture = nullptr; }

HWND GetCapture() { return user::captureWindow(); }
