// The keyboard move's loop: arrows move the window by a step, kept with its caption on the
// screen; key and mouse input is the move's while it runs, every other message is dispatched.
#include "platform/user/keyboard_move.h"

#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/user/non_client.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

constexpr int kStep = 8;  // pixels at 96 dpi

// Moves the window's top-left corner to x, y, with at least a caption's height of it left on
// the screen each way.
void moveTo(HWND window, int x, int y) {
  const RECT r = windowRectOnScreen(window);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const int keep = captionHeight();
  x = std::clamp(x, keep - width, GetSystemMetrics(SM_CXSCREEN) - keep);
  y = std::clamp(y, 0, GetSystemMetrics(SM_CYSCREEN) - keep);
  MoveWindow(window, x, y, width, height, FALSE);
}

enum class Outcome : std::uint8_t { kGoingOn, kKept, kPutBack };

Outcome keyDown(HWND window, WPARAM key) {
  const RECT r = windowRectOnScreen(window);
  const int step = scaledToDpi(kStep);
  switch (key) {
    case VK_LEFT:
      moveTo(window, r.left - step, r.top);
      return Outcome::kGoingOn;
    case VK_RIGHT:
      moveTo(window, r.left + step, r.top);
      return Outcome::kGoingOn;
    case VK_UP:
      moveTo(window, r.left, r.top - step);
      return Outcome::kGoingOn;
    case VK_DOWN:
      moveTo(window, r.left, r.top + step);
      return Outcome::kGoingOn;
    case VK_RETURN:
      return Outcome::kKept;
    case VK_ESCAPE:
      return Outcome::kPutBack;
    default:
      return Outcome::kGoingOn;
  }
}

bool isKeyOrMouse(UINT message) {
  return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
         (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP);
}

}  // namespace

void moveByKeyboard(HWND window) {
  const HWND top = topLevelOf(window);
  if (!top) return;
  const RECT start = windowRectOnScreen(top);
  Outcome outcome = Outcome::kGoingOn;
  while (outcome == Outcome::kGoingOn && IsWindow(top)) {
    MSG message;
    if (GetMessage(&message, nullptr, 0, 0) == 0) {
      // The end of the program is for the loop outside.
      PostQuitMessage(std::int16_t(message.wParam));
      return;
    }
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
      outcome = keyDown(top, message.wParam);
    } else if (message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN) {
      outcome = Outcome::kKept;
    } else if (!isKeyOrMouse(message.message)) {
      DispatchMessage(&message);
    }
  }
  if (outcome == Outcome::kPutBack && IsWindow(top)) moveTo(top, start.left, start.top);
}

}  // namespace user
