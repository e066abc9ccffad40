// What a program gives the layer's start-up, and the start-up itself: it installs the host,
// starts the layer's services on it, registers the program's module, finds out whether another
// copy runs, and calls the program's entry routine with the argument text.
#pragma once

#include <string_view>

#include "platform/host/host.h"
#include "platform/types.h"

namespace platform {

struct ProgramDescription {
  // Registers the program's module and returns its instance.
  HINSTANCE (*registerModule)() = nullptr;
  // The entry routine: instance, previous instance, argument text, show state; the exit code.
  INT (*entry)(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int showState) = nullptr;
  // The name under which copies of the program on one display tell a second copy from the
  // first (host.h: anotherCopyCovers); null when the run stands alone (a daemon's window, or a
  // recording on the headless host, is no copy on the desktop).
  const char* instanceName = nullptr;
  // The profile the program cannot do without (its settings, with the password): when a file
  // of that name exists but cannot be read, the run ends before the program starts, with a
  // message and exit code 1, since a saver that could lock the screen might never unlock it.
  // Null when the run needs no settings of its own.
  const char* requiredProfile = nullptr;
  // Puts the program's own records back to program start, so that a process can run it
  // again (a hosted saver whose window changed size starts anew); null when it keeps none.
  void (*resetRecords)() = nullptr;
};

// What runProgram returns when the required profile cannot be read.
constexpr int kExitUnreadableProfile = 1;

// Runs the program once on `host` and returns its exit code. The layer and the program's
// records start from their start state; afterwards the program's window classes are gone (as
// when a module ends) and the host is uninstalled, while whatever else the program left alive
// stays for a test to see until resetLayer.
int runProgram(host::Host& host, const ProgramDescription& program, std::string_view arguments);

// Starts the layer's services on `host` without a program: installs it, takes the screen's
// size and the desktop picture from it. runProgram does this first; tests of the layer too.
void startLayer(host::Host& host);

// Every service's state back to program start: USER, GDI, KERNEL, MMSYSTEM and the host
// binding. Tests that run the program call it between runs.
void resetLayer();

}  // namespace platform
