// Input events become queued messages with the time and cursor position of their arrival.
// Keyboard messages find their window when they are taken out of the queue: the focus window
// then, or for a typed character the window its key went to. Typed text becomes WM_CHAR in the
// layer's code page: a double-byte character as two, lead byte first; a character the code
// page cannot hold is dropped. Alt with a letter or digit gives WM_SYSCHAR, as the platform's
// translation of the key does. A notch of the wheel becomes line steps of a scroll bar.
#include "platform/user/input.h"

#include <algorithm>
#include <cstdlib>

#include <cstring>
#include <string>

#include "platform/user/activation.h"
#include "platform/user/capture.h"
#include "platform/user/host_windows.h"
#include "platform/user/key_state.h"
#include "platform/user/non_client.h"
#include "platform/user/controls/typed_text.h"
#include "platform/user/screen.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"
#include "platform/user/z_order.h"

namespace user {
namespace {

constexpr WORD kHitClient = 1;

// As many input messages as the queue holds; a flood beyond them is dropped, as the
// platform's small queue drops it, so that it can never slow the program down or grow memory.
constexpr std::size_t kMaxQueuedInput = 64;

// The scroll-bar steps of one notch of the wheel.
constexpr int kLinesPerWheelStep = 3;

bool isInput(UINT message) {
  return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
         (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP) || message == WM_SYSCOMMAND ||
         message == WM_VSCROLL;
}

bool isCharacter(UINT message) { return message == WM_CHAR || message == WM_SYSCHAR; }

bool isKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

void enqueue(const QueuedMessage& queued) {
  std::deque<QueuedMessage>& queue = state().queue;
  if (std::count_if(queue.begin(), queue.end(), [](const QueuedMessage& m) {
        return isInput(m.msg.message);
      }) >= std::ptrdiff_t(kMaxQueuedInput)) {
    return;
  }
  queue.push_back(queued);
}

MSG arrived(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return MSG{window, message, wParam, lParam, host::current().milliseconds(),
             host::current().cursorPosition()};
}

void queueMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::deque<QueuedMessage>& queue = state().queue;
  const MSG queued = arrived(window, message, wParam, lParam);
  // A move that follows a move only updates it: the pointer's latest place is what counts.
  if (message == WM_MOUSEMOVE && !queue.empty() && queue.back().msg.message == WM_MOUSEMOVE &&
      queue.back().msg.hwnd == window) {
    queue.back().msg = queued;
    return;
  }
  enqueue(QueuedMessage{queued});
}

// Keyboard input waits without a window (keyboardInputTarget gives it one).
void queueKeyboard(UINT message, WPARAM wParam, LPARAM lParam) {
  KeyPresses& presses = state().keyPresses;
  std::uint32_t keyPress = 0;
  if (isKeyDown(message)) {
    keyPress = ++presses.queued;
    presses.lastHeld = true;
    presses.lastKey = WORD(wParam);
  } else if (isCharacter(message) && presses.lastHeld) {
    keyPress = presses.queued;
  } else if (!isCharacter(message) && WORD(wParam) == presses.lastKey) {
    presses.lastHeld = false;
  }
  enqueue(QueuedMessage{arrived(HWND(), message, wParam, lParam), true, keyPress});
}

HWND keyTarget() { return state().focus ? state().focus : state().active; }

// Whether the layer has a window that keyboard input could reach, now or once taken out.
bool keyboardReachable() { return bool(keyTarget()) || !state().zOrder.empty(); }

// The character Alt with a letter, a digit or Space stands for: the letter in lower case unless
// Shift is down; 0 for other keys.
WPARAM systemCharacter(const host::Event& event) {
  const WORD key = event.virtualKey;
  if (key >= '0' && key <= '9') return key;
  if (key >= 'A' && key <= 'Z') return event.shiftDown ? key : WPARAM(key - 'A' + 'a');
  if (key == VK_SPACE) return ' ';
  return 0;
}

bool altHeld() { return (state().keyState.latest[VK_MENU] & 0x80) != 0; }

void deliverKey(const host::Event& event, bool down) {
  const bool reachable = keyboardReachable();
  noteKeyEvent(event.virtualKey, down, event.shiftDown, event.ctrlDown, event.altDown, reachable);
  if (!reachable) return;
  // Alt combinations and F10 are system keys, which the platform's menus would take.
  const bool system = event.altDown || event.virtualKey == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  DWORD flags = 1;  // repeat count
  if (event.altDown) flags |= 1u << 29;
  if (!down) flags |= 3u << 30;
  queueKeyboard(message, event.virtualKey, LPARAM(flags));
  // Backspace is a character too, as the platform's translation of the key makes it: the
  // host's typed text has no control characters.
  if (down && !system && event.virtualKey == VK_BACK) queueKeyboard(WM_CHAR, VK_BACK, 1);
  if (down && event.altDown && !event.ctrlDown) {
    if (WPARAM c = systemCharacter(event)) queueKeyboard(WM_SYSCHAR, c, LPARAM(flags));
  }
}

LPARAM clientPoint(HWND window, POINT screen) {
  RECT client = clientRectOnScreen(window);
  return MAKELPARAM(WORD(screen.x - client.left), WORD(screen.y - client.top));
}

UINT buttonMessage(host::MouseButton button, bool down) {
  switch (button) {
    case host::MouseButton::kLeft:
      return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case host::MouseButton::kRight:
      return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case host::MouseButton::kMiddle:
      break;
  }
  return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
}

// A click on a window of another top-level window than the active one brings that one to the
// top and activates it; a disabled one (the owner of a modal dialog) takes no click.
void activateOnClick(HWND target) {
  const HWND top = topLevelOf(target);
  if (!top || top == state().active || IsWindowEnabled(top) == 0) return;
  bringToTop(top);
  activate(top);
}

void deliverMouse(UINT message) {
  POINT cursor = host::current().cursorPosition();
  // The capture window takes every mouse message, wherever the pointer is (capture.cpp).
  if (HWND captured = captureWindow()) {
    queueMessage(captured, message, 0, clientPoint(captured, cursor));
    return;
  }
  HWND target = windowFromPoint(cursor);
  if (!target) return;
  if (message != WM_MOUSEMOVE && message != WM_LBUTTONUP && message != WM_RBUTTONUP &&
      message != WM_MBUTTONUP) {
    activateOnClick(target);
  }
  if (find(target) == nullptr) return;
  // A press on the system-menu box asks for the menu, as the platform's non-client handling
  // does, instead of reaching the window as a click.
  if (message == WM_LBUTTONDOWN && hitTest(topLevelOf(target), cursor) == HitArea::kSystemMenu) {
    queueMessage(topLevelOf(target), WM_SYSCOMMAND, SC_MOUSEMENU, 0);
    return;
  }
  SendMessage(target, WM_SETCURSOR, target.value, MAKELPARAM(kHitClient, WORD(message)));
  if (find(target) != nullptr) queueMessage(target, message, 0, clientPoint(target, cursor));
}

// The platform has no wheel message: as the mouse drivers of its time did for programs that
// knew no wheel, each notch is three line steps of the vertical scroll bar, WM_VSCROLL to the
// window under the pointer, and SB_ENDSCROLL after them. A window without a scroll bar, the
// saver's among them, leaves them to DefWindowProc, which does nothing: the wheel ends no
// saver and types nothing.
void deliverWheel(int steps) {
  if (steps == 0) return;
  HWND target = captureWindow();
  if (!target) target = windowFromPoint(host::current().cursorPosition());
  if (!target) return;
  const WPARAM line = steps > 0 ? SB_LINEUP : SB_LINEDOWN;
  const int lines = std::min(std::abs(steps), int(kMaxQueuedInput)) * kLinesPerWheelStep;
  for (int i = 0; i < lines; ++i) queueMessage(target, WM_VSCROLL, line, 0);
  queueMessage(target, WM_VSCROLL, SB_ENDSCROLL, 0);
}

void terminate() {
  state().terminating = true;
  std::vector<HWND> order = state().zOrder;
  for (auto it = order.rbegin(); it != order.rend(); ++it) DestroyWindow(*it);
  if (!state().quitPosted) PostQuitMessage(0);
}

}  // namespace

HWND keyboardInputTarget(const QueuedMessage& input) {
  const KeyPresses& presses = state().keyPresses;
  if (isCharacter(input.msg.message) && input.keyPress != 0 && input.keyPress == presses.taken) {
    return find(presses.takenTo) != nullptr ? presses.takenTo : HWND();
  }
  return keyTarget();
}

void keyboardInputTaken(const QueuedMessage& input, HWND target) {
  if (!isKeyDown(input.msg.message)) return;
  state().keyPresses.taken = input.keyPress;
  state().keyPresses.takenTo = target;
}

void deliverHostEvent(const host::Event& event) {
  switch (event.type) {
    case host::EventType::kKeyDown:
      deliverKey(event, true);
      break;
    case host::EventType::kKeyUp:
      deliverKey(event, false);
      break;
    case host::EventType::kText: {
      char text[sizeof event.text + 1] = {};
      std::memcpy(text, event.text, sizeof event.text);
      std::string bytes = typedCharacterInCodePage(text);
      explicit_bzero(text, sizeof text);
      // While Alt is down the character came already, as WM_SYSCHAR with its key.
      if (keyboardReachable() && !altHeld()) {
        for (char byte : bytes) {
          queueKeyboard(event.altDown ? WM_SYSCHAR : WM_CHAR, static_cast<unsigned char>(byte), 1);
        }
      }
      explicit_bzero(bytes.data(), bytes.size());
      break;
    }
    case host::EventType::kMouseMove:
      deliverMouse(WM_MOUSEMOVE);
      break;
    case host::EventType::kButtonDown:
      deliverMouse(buttonMessage(event.button, true));
      break;
    case host::EventType::kButtonUp:
      deliverMouse(buttonMessage(event.button, false));
      break;
    case host::EventType::kFocusLost:
      releaseAllKeys();
      deactivateApplication();
      break;
    case host::EventType::kFocusGained:
      if (!state().active && !state().zOrder.empty()) activate(state().zOrder.back());
      break;
    case host::EventType::kCloseRequested: {
      HWND target = state().active ? state().active
                                   : (state().zOrder.empty() ? HWND() : state().zOrder.back());
      if (target) queueMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    }
    case host::EventType::kExposed:
      damageWholeScreen();
      break;
    case host::EventType::kTerminate:
      terminate();
      break;
    case host::EventType::kWindowMoved:
      hostWindowMoved(event.window, event.x, event.y);
      break;
    case host::EventType::kWheel:
      deliverWheel(event.wheelSteps);
      break;
    case host::EventType::kWindowPressed:
      if (HWND pressed = hostWindowHandle(event.window)) activateOnClick(pressed);
      break;
  }
}

}  // namespace user
