// SetTimer and KillTimer. A timer makes at most one WM_TIMER at a time: the message is made
// when the timer is due and the queue is otherwise empty, and the next period starts when it
// is taken, so a program that is slow to read loses ticks instead of piling them up. The
// table has a fixed size, as the platform's has, so SetTimer can fail.
#include "platform/user/timers.h"

#include <algorithm>

#include "platform/host/host.h"
#include "platform/user/user_state.h"

namespace user {
namespace {

bool notLater(DWORD a, DWORD b) { return std::int32_t(b - a) >= 0; }

bool matches(const Timer& timer, HWND filter) { return !filter || timer.window == filter; }

}  // namespace

std::optional<DWORD> nextTimerDue(HWND filter) {
  std::optional<DWORD> earliest;
  for (const Timer& timer : state().timers) {
    if (matches(timer, filter) && (!earliest || !notLater(*earliest, timer.due))) {
      earliest = timer.due;
    }
  }
  return earliest;
}

std::optional<MSG> takeDueTimer(HWND filter, UINT first, UINT last, bool remove) {
  if ((first != 0 || last != 0) && (WM_TIMER < first || WM_TIMER > last)) return std::nullopt;
  const DWORD now = host::current().milliseconds();
  Timer* due = nullptr;
  for (Timer& timer : state().timers) {
    if (matches(timer, filter) && notLater(timer.due, now) &&
        (due == nullptr || !notLater(due->due, timer.due))) {
      due = &timer;
    }
  }
  if (due == nullptr) return std::nullopt;
  MSG message{due->window, WM_TIMER, due->id,
              due->procedure != nullptr ? LPARAM(1) : LPARAM(0), now,
              host::current().cursorPosition()};
  if (remove) due->due = now + due->period;
  return message;
}

}  // namespace user

UINT SetTimer(HWND window, UINT id, UINT period, TIMERPROC procedure) {
  user::UserState& s = user::state();
  if (window && user::find(window) == nullptr) return 0;
  const DWORD now = host::current().milliseconds();
  const UINT interval = std::max<UINT>(period, 1);
  if (window) {
    for (user::Timer& timer : s.timers) {
      if (timer.window == window && timer.id == id) {
        timer.period = interval;
        timer.procedure = procedure;
        timer.due = now + interval;
        return id == 0 ? 1 : id;
      }
    }
  } else {
    // A timer without a window gets an id of its own.
    id = 1;
    while (std::any_of(s.timers.begin(), s.timers.end(),
                       [&](const user::Timer& t) { return !t.window && t.id == id; })) {
      ++id;
    }
  }
  if (s.timers.size() >= user::kMaxTimers) return 0;
  s.timers.push_back(user::Timer{window, id, interval, procedure, now + interval});
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT id) {
  const std::size_t removed = std::erase_if(user::state().timers, [&](const user::Timer& t) {
    return t.window == window && t.id == id;
  });
  // A WM_TIMER already queued for it is dropped too.
  std::erase_if(user::state().queue, [&](const user::QueuedMessage& m) {
    return m.msg.message == WM_TIMER && m.msg.hwnd == window && m.msg.wParam == id;
  });
  return removed != 0 ? TRUE : FALSE;
}
