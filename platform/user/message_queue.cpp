// The message queue: SendMessage calls the procedure at once; posted and input messages wait
// in one queue, keyboard input finding its window as it is taken out (input.h); GetMessage and
// PeekMessage take them first, then WM_QUIT, then WM_PAINT for an
// invalid window, then WM_TIMER for a due timer. While nothing is there GetMessage waits on
// the host until its next event or the next timer. Before it looks or waits, the screen is
// presented. Sent messages from other threads and journal hooks are not here.
#include <algorithm>

#include "platform/host/host.h"
#include "platform/kernel/strings.h"
#include "platform/user/input.h"
#include "platform/user/screen.h"
#include "platform/user/timers.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

using user::find;
using user::state;

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool forWindow(HWND target, HWND filter) {
  if (!filter) return true;
  for (HWND current = target; const user::Window* w = find(current); current = w->parent) {
    if (current == filter) return true;
    if (user::isTopLevel(*w)) break;
  }
  return false;
}

// Takes in whatever the host has for now, without waiting.
void pumpHost() {
  host::Host& h = host::current();
  while (std::optional<host::Event> event = h.waitEvent(h.milliseconds())) {
    user::deliverHostEvent(*event);
  }
}

std::optional<MSG> takeQueued(HWND filter, UINT first, UINT last, bool remove) {
  std::deque<user::QueuedMessage>& queue = state().queue;
  for (auto it = queue.begin(); it != queue.end();) {
    MSG message = it->msg;
    if (it->keyboardInput) message.hwnd = user::keyboardInputTarget(*it);
    // Messages for windows that are gone, and keyboard input with nowhere to go, are dropped on
    // the way.
    if ((it->keyboardInput && !message.hwnd) || (message.hwnd && find(message.hwnd) == nullptr)) {
      it = queue.erase(it);
      continue;
    }
    if (forWindow(message.hwnd, filter) && inRange(message.message, first, last)) {
      if (remove) {
        if (it->keyboardInput) user::keyboardInputTaken(*it, message.hwnd);
        queue.erase(it);
      }
      return message;
    }
    ++it;
  }
  return std::nullopt;
}

std::optional<MSG> paintMessage(HWND filter, UINT first, UINT last) {
  if (!inRange(WM_PAINT, first, last)) return std::nullopt;
  // The window with the lowest handle goes first, as it always has: the one made first.
  const HandleTable<user::Window>& windows = state().windows;
  for (std::uint16_t handle = windows.nextLive(0); handle != 0; handle = windows.nextLive(handle)) {
    const user::Window* w = windows.find(handle);
    if (w->invalid && !w->destroying && user::visibleOnScreen(HWND(handle)) &&
        forWindow(HWND(handle), filter)) {
      return MSG{HWND(handle), WM_PAINT, 0, 0, host::current().milliseconds(),
                 host::current().cursorPosition()};
    }
  }
  return std::nullopt;
}

std::optional<MSG> nextMessage(HWND filter, UINT first, UINT last, bool remove) {
  if (std::optional<MSG> queued = takeQueued(filter, first, last, remove)) return queued;
  if (state().quitPosted) {
    if (remove) state().quitPosted = false;
    return MSG{nullptr, WM_QUIT, WPARAM(state().quitCode), 0, host::current().milliseconds(),
               host::current().cursorPosition()};
  }
  if (std::optional<MSG> paint = paintMessage(filter, first, last)) return paint;
  return user::takeDueTimer(filter, first, last, remove);
}

bool retrieve(MSG* out, HWND filter, UINT first, UINT last, bool remove, bool wait) {
  for (;;) {
    user::presentScreen();
    pumpHost();
    if (std::optional<MSG> message = nextMessage(filter, first, last, remove)) {
      state().messageTime = message->time;
      if (out != nullptr) *out = *message;
      return true;
    }
    if (!wait) return false;
    host::Host& h = host::current();
    std::optional<DWORD> deadline = user::nextTimerDue(filter);
    if (std::optional<host::Event> event = h.waitEvent(deadline)) user::deliverHostEvent(*event);
  }
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const user::Window* w = find(window);
  if (w == nullptr || w->procedure == nullptr) return 0;
  // The procedure may destroy the window: nothing of its record is used after the call.
  WNDPROC procedure = w->procedure;
  return procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window && find(window) == nullptr) return FALSE;
  state().queue.push_back(user::QueuedMessage{MSG{window, message, wParam, lParam,
                                                  host::current().milliseconds(),
                                                  host::current().cursorPosition()}});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  state().quitPosted = true;
  state().quitCode = exitCode;
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  MSG taken;
  retrieve(&taken, window, first, last, true, true);
  if (message != nullptr) *message = taken;
  return taken.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  return retrieve(message, window, first, last, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
  // Characters arrive from the host as typed text, already translated.
  return message != nullptr && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN)
             ? TRUE
             : FALSE;
}

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr) return 0;
  if (message->message == WM_TIMER && message->lParam != 0) {
    for (const user::Timer& timer : state().timers) {
      if (timer.window == message->hwnd && timer.id == message->wParam && timer.procedure) {
        TIMERPROC procedure = timer.procedure;
        procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
        return 0;
      }
    }
    return 0;
  }
  return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

UINT RegisterWindowMessage(LPCSTR name) {
  if (name == nullptr || *name == 0) return 0;
  std::vector<std::string>& names = state().registeredMessages;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (lstrcmpi(names[i].c_str(), name) == 0) return UINT(0xC000 + i);
  }
  if (names.size() > 0x3FFF) return 0;
  names.emplace_back(name);
  return UINT(0xC000 + names.size() - 1);
}

DWORD GetMessageTime() { return state().messageTime; }
