// The shell's one module-wide record, filled by the entry routine: the program's instance
// (used for every resource load), the saver window, and the help hook's bookkeeping.
#pragma once

#include <cstdint>

#include "platform/kernel/kernel.h"
#include "platform/types.h"
#include "platform/user/user.h"

struct ShellState {
  HINSTANCE appInstance;
  HWND saverWindow;
  std::uint16_t helpMessage = 0;  // 0 when the help message could not be registered
  FARPROC hookThunk = nullptr;    // the procedure instance installed as the F1 hook
  HOOKPROC nextHook = nullptr;    // the hook chain's previous hook, for DefHookProc

  friend bool operator==(const ShellState&, const ShellState&) = default;
};

extern ShellState gShell;
