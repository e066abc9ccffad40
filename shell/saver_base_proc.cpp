#include "shell/saver_base_proc.h"

#include "common/saver_settings.h"
#include "common/shell_state.h"
#include "password/password_gate.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

SaverInputState gSaverInput;

namespace {

std::int16_t Magnitude16(std::int16_t value) { return value < 0 ? std::int16_t(-value) : value; }

// The cursor's distance from the recorded point: |dx| + |dy| in 16-bit arithmetic.
std::int16_t DistanceFromRecordedPoint() {
  POINT now;
  GetCursorPos(&now);
  const std::int16_t dx = Magnitude16(std::int16_t(now.x - gSaverInput.recordedPoint.x));
  const std::int16_t dy = Magnitude16(std::int16_t(now.y - gSaverInput.recordedPoint.y));
  return std::int16_t(dx + dy);
}

// A mouse movement, or a deactivation taken as one: the first only records the cursor.
LRESULT MouseMoved(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!gSaverInput.pointRecorded) {
    GetCursorPos(&gSaverInput.recordedPoint);
    gSaverInput.pointRecorded = 1;
  } else if (DistanceFromRecordedPoint() > kMouseJitter) {
    return RequestSaverEnd(window, message, wParam, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Moves the cursor one pixel off where the button was pressed: right and up, or left and up
// where it cannot go right and down (the bottom-right corner).
void NudgeCursor() {
  POINT pressed;
  GetCursorPos(&pressed);
  SetCursorPos(pressed.x + 1, pressed.y + 1);
  POINT reached;
  GetCursorPos(&reached);
  const bool stuck = reached.x != pressed.x + 1 && reached.y != pressed.y + 1;
  SetCursorPos(stuck ? pressed.x - 1 : pressed.x + 1, pressed.y - 1);
}

}  // namespace

LRESULT RequestSaverEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gSaverInput.endCheckActive) return 0;
  gSaverInput.endCheckActive = 1;
  if (PasswordGate(gShell.saverWindow)) {
    // endCheckActive stays set: the window is closing.
    PostMessage(window, WM_CLOSE, 0, 0);
  } else {
    gSaverInput.endCheckActive = 0;
    SetFocus(window);
    if (message == WM_MOUSEMOVE) gSaverInput.pointRecorded = 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT SaverBaseProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // A protected saver is a screen lock from its first frame; the gate does the same for a
      // protection switched on later.
      if (gSettings.pwProtected) protectProcessMemory();
      gSaverInput.imeWasEnabled = WINNLSEnableIME(nullptr, FALSE);
      break;
    case WM_DESTROY:
      if (gSaverInput.imeWasEnabled) WINNLSEnableIME(nullptr, TRUE);
      PostQuitMessage(0);
      break;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
      if (wParam == 0) return MouseMoved(window, message, wParam, lParam);
      break;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      break;
    case WM_NCACTIVATE:
      if (wParam == 0 && !gSaverInput.endCheckActive) return 0;
      break;
    case WM_SYSCOMMAND:
      // Whole values only: SC_CLOSE with its low bits set is the platform's business.
      if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE) return 0;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return RequestSaverEnd(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
      return MouseMoved(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      NudgeCursor();
      return RequestSaverEnd(window, message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
