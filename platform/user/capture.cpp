// SetCapture, ReleaseCapture and GetCapture: one window of the program takes the mouse
// messages wherever the pointer is, as a pressed button or a selecting edit needs. The
// capture ends with ReleaseCapture or when its window goes; WM_CANCELMODE and captures of
// other programs' windows are left out.
#include "platform/user/capture.h"

#include "platform/user/user_state.h"

namespace {

HWND captured;

}  // namespace

namespace user {

HWND captureWindow() {
  if (captured && find(captured) == nullptr) captured = nullptr;
  return captured;
}

void forgetStaleCapture() { captureWindow(); }

}  // namespace user

HWND SetCapture(HWND window) {
  const HWND previous = user::captureWindow();
  captured = user::find(window) != nullptr ? window : HWND();
  return previous;
}

void ReleaseCapture() { captured = nullptr; }

HWND GetCapture() { return user::captureWindow(); }
