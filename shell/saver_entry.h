// The program's entry routine: Pen Windows, the help message and the F1 hook around one of
// the two modes, running the saver or configuring it, chosen by the argument text.
#pragma once

#include "platform/types.h"

enum class SaverMode { kRun, kConfigureOwned, kConfigure };

// Whole-text matches, case ignored: "/s", "-s", "s" run; "/c", "-c", "c" configure with the
// active window as owner; anything else configures without one.
SaverMode ChooseSaverMode(LPCSTR arguments);

// The exit code: 0 after a run (also when the saver window could not be made), else the
// configuration's result.
INT SaverEntry(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int showState);
