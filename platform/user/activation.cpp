// Activation and focus: one active top-level window and one focus window of the program.
// Activating sends WM_ACTIVATEAPP when the program had no active window, then WM_NCACTIVATE
// and WM_ACTIVATE; DefWindowProc's WM_ACTIVATE gives the window the focus. Other programs'
// windows do not exist here: the host's focus loss stands for them.
#include "platform/user/activation.h"

#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

bool isSelfOrDescendant(HWND window, HWND ancestor) {
  for (HWND current = window; const Window* w = find(current); current = w->parent) {
    if (current == ancestor) return true;
    if (isTopLevel(*w)) return false;
  }
  return false;
}

// The topmost visible top-level window that is not going, other than `except`.
HWND nextActiveCandidate(HWND except) {
  const std::vector<HWND>& order = state().zOrder;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* w = find(*it);
    if (*it != except && w != nullptr && !w->destroying && (w->style & WS_VISIBLE) != 0 &&
        (w->style & WS_DISABLED) == 0) {
      return *it;
    }
  }
  return nullptr;
}

}  // namespace

void activate(HWND window) {
  HWND top = topLevelOf(window);
  HWND previous = state().active;
  if (!top || top == previous) return;
  if (previous) {
    if (SendMessage(previous, WM_NCACTIVATE, FALSE, 0) == 0 && find(previous) != nullptr) return;
    SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(top.value, 0));
  }
  state().active = top;
  if (!previous) SendMessage(top, WM_ACTIVATEAPP, TRUE, 0);
  SendMessage(top, WM_NCACTIVATE, TRUE, 0);
  SendMessage(top, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(previous.value, 0));
}

void deactivateApplication() {
  HWND active = state().active;
  if (!active) return;
  if (SendMessage(active, WM_NCACTIVATE, FALSE, 0) == 0 && find(active) != nullptr) return;
  SendMessage(active, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessage(active, WM_ACTIVATEAPP, FALSE, 0);
  if (state().active == active) {
    state().active = nullptr;
    if (isSelfOrDescendant(state().focus, active)) {
      HWND focus = state().focus;
      state().focus = nullptr;
      SendMessage(focus, WM_KILLFOCUS, 0, 0);
    }
  }
}

void forgetWindow(HWND window) {
  HWND focus = state().focus;
  if (focus && isSelfOrDescendant(focus, window)) {
    state().focus = nullptr;
    SendMessage(focus, WM_KILLFOCUS, 0, 0);
  }
  if (state().active == window) {
    state().active = nullptr;
    if (HWND next = nextActiveCandidate(window)) activate(next);
  }
}

}  // namespace user

HWND SetFocus(HWND window) {
  user::UserState& s = user::state();
  const HWND before = s.focus;
  if (window && user::find(window) == nullptr) return nullptr;
  if (window == before) return before;
  if (window) {
    // Activating may move the focus itself (DefWindowProc's WM_ACTIVATE).
    HWND top = user::topLevelOf(window);
    if (top != s.active) user::activate(top);
  }
  const HWND previous = s.focus;
  if (window == previous) return before;
  s.focus = window;
  if (previous && user::find(previous) != nullptr) {
    SendMessage(previous, WM_KILLFOCUS, window.value, 0);
  }
  if (window && user::state().focus == window) SendMessage(window, WM_SETFOCUS, previous.value, 0);
  return previous;
}

HWND GetFocus() { return user::state().focus; }

HWND GetActiveWindow() { return user::state().active; }

HWND SetActiveWindow(HWND window) {
  HWND previous = user::state().active;
  const user::Window* w = user::find(window);
  if (w != nullptr && user::isTopLevel(*w)) user::activate(window);
  return previous;
}
