// The shell's one module-wide record, filled by the entry routine: the program's instance
// (used for every resource load), the saver window, and the help hook's bookkeeping.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct ShellState {
  HINSTANCE appInstance;
  HWND saverWindow;
  std::uint16_t helpMessage = 0;
  std::uint32_t hookThunk = 0;
  std::uint32_t nextHook = 0;
};

extern ShellState gShell;
