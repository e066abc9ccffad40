// USER's side of the timers: the earliest due time, for waiting, and the WM_TIMER of a due
// timer, made only when the queue has nothing else.
#pragma once

#include <optional>

#include "platform/user/user.h"

namespace user {

std::optional<DWORD> nextTimerDue(HWND filter);
// A due timer's WM_TIMER for the window filter; with `remove`, the timer's next period starts.
std::optional<MSG> takeDueTimer(HWND filter, UINT first, UINT last, bool remove);

}  // namespace user
