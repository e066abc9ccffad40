// The layer's start-up and its reset: installing the host, taking the screen's size and the
// desktop picture from it, registering the program's module, the previous-instance check, and
// the call of the program's entry routine with the argument text as it was received.
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/far_pointer.h"
#include "platform/gdi/display.h"
#include "platform/gdi/live_objects.h"
#include "platform/kernel/live_objects.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_memory.h"
#include "platform/mmsystem/sound_reset.h"
#include "platform/startup/program.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/desktop.h"
#include "platform/user/help_program.h"
#include "platform/user/screen.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "platform/winhelp/help_viewer.h"
#include "platform/winhelp/win_help.h"

namespace platform {
namespace {

// What the program sees as the other copy's instance: any value but null would do.
constexpr WORD kOtherCopyInstance = 0xFFFF;

// As when a module ends: its classes go, unless a window of theirs is still alive.
void endModule(HINSTANCE instance) {
  std::vector<std::string> names;
  for (const user::WindowClass& c : user::state().classes) {
    if (c.instance == instance) names.push_back(c.name);
  }
  for (const std::string& name : names) {
    const bool inUse = user::state().windows.countIf(
                           [&](const user::Window& w) { return w.className == name; }) != 0;
    if (!inUse) UnregisterClass(name.c_str(), instance);
  }
}

// True, with the reason on standard error, when the required profile exists but cannot be read.
bool requiredProfileUnreadable(const char* fileName) {
  if (fileName == nullptr) return false;
  const std::optional<kernel::ProfileLocation> location = kernel::locateProfile(fileName);
  if (!location) return false;
  const std::optional<std::string> failure = kernel::profileReadFailure(location->path);
  if (!failure) return false;
  std::fprintf(stderr, "%s: cannot read the settings file %s: %s\n", program_invocation_short_name,
               location->path.c_str(), failure->c_str());
  return true;
}

// What the platform has from the start: its control classes and its help program.
void startServices() {
  user::registerControlClasses();
  user::setHelpProgram(winhelp::answerRequest);
}

}  // namespace

void startLayer(host::Host& h) {
  host::install(&h);
  setScreenFormat(ScreenFormat::kTrueColor);
  setScreenSize(h.screenWidth(), h.screenHeight());
  setLogicalDpi(h.logicalDpi());
  user::takeHostDesktopPicture();
  startServices();
}

int runProgram(host::Host& h, const ProgramDescription& program, std::string_view arguments) {
  resetLayer();
  if (program.resetRecords != nullptr) program.resetRecords();
  startLayer(h);
  if (requiredProfileUnreadable(program.requiredProfile)) {
    host::install(nullptr);
    return kExitUnreadableProfile;
  }
  const HINSTANCE instance = program.registerModule();
  // The other copy that counts is one that covers this display: a copy showing only its
  // configuration dialog must not keep a saver (a screen lock) from starting. The host asks
  // the display, where a copy is known for exactly as long as it covers the screen.
  const bool anotherCopy =
      program.instanceName != nullptr && h.anotherCopyCovers(program.instanceName);
  const HINSTANCE previous = anotherCopy ? HINSTANCE(kOtherCopyInstance) : HINSTANCE();
  std::string text(arguments);
  const int exitCode = program.entry(instance, previous, text.data(), SW_SHOWNORMAL);
  endModule(instance);
  host::install(nullptr);
  return exitCode;
}

void resetLayer() {
  // USER first: its windows give their DCs back while the GDI still knows them.
  user::reset();
  winhelp::reset();
  mmsystem::reset();
  gdi::reset();
  kernel::reset();
  farPointers() = FarPointers{};
  host::reset();
  setScreenFormat(ScreenFormat::kTrueColor);
  setScreenSize(host::current().screenWidth(), host::current().screenHeight());
  setLogicalDpi(host::current().logicalDpi());
  startServices();
}

}  // namespace platform
