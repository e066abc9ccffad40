// The executable's entry: the standard descriptors made safe, the arguments read by the
// start-up (--help, --version, a daemon's hosted mode, else the program's argument text), the
// SDL host started, and the program run on it through the layer's start-up; hosted, again
// each time the daemon's window changes size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/startup/command_line.h"
#include "platform/startup/program_entry.h"
#include "platform/startup/standard_descriptors.h"

namespace {

// No display, no such window to draw on, or that window went away.
constexpr int kExitNoScreen = 1;
constexpr int kExitUsage = 2;

// A daemon that destroys its window before it stops the saver has failed it: exit code 1.
// The daemon decides which saver runs in its window (one on each monitor at once, a new one
// as soon as it stopped the last), so a hosted run is never a second copy.
int runHosted(host::SdlHost& host, const platform::CommandLine& line) {
  platform::ProgramDescription program = kProgram;
  program.instanceLockName = nullptr;
  // A hosted saver asks for no password, so damaged settings only give it their defaults.
  program.requiredProfile = nullptr;
  int exitCode = 0;
  do {
    exitCode = platform::runProgram(host, program, line.programText);
  } while (host.takeRestart());
  if (host.hostedWindowGone()) {
    std::fprintf(stderr, "kavrin: the window to draw on was destroyed\n");
    return kExitNoScreen;
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  platform::reopenClosedStandardDescriptors();
  // Before anything else opens a descriptor that a stale number could name.
  host::SleepDelayLock sleepDelay = host::SleepDelayLock::fromEnvironment();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const platform::CommandLine line =
      platform::readCommandLine(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  using Kind = platform::CommandLine::Kind;
  switch (line.kind) {
    case Kind::kHelp:
      std::fputs(platform::usageText("kavrin").c_str(), stdout);
      return 0;
    case Kind::kVersion:
      std::printf("kavrin %s\n", KAVRIN_VERSION);
      return 0;
    case Kind::kUsageError:
      std::fprintf(stderr, "kavrin: %s (see kavrin --help)\n", line.error.c_str());
      return kExitUsage;
    case Kind::kProgram:
    case Kind::kHosted:
      break;
  }

  // Before the display is opened, so that a signal during the start-up also ends the program
  // through its teardown instead of killing it.
  host::installTerminationSignals(line.kind == Kind::kHosted);
  host::SdlHostOptions options;
  options.sleepDelay = std::move(sleepDelay);
  if (line.kind == Kind::kHosted) {
    options.hostedWindow.emplace(line.hosted.id);
    options.sound = line.hosted.sound;
  }
  std::string error;
  std::unique_ptr<host::SdlHost> host = host::SdlHost::start(std::move(options), error);
  if (!host) {
    std::fprintf(stderr, "kavrin: %s\n", error.c_str());
    return kExitNoScreen;
  }
  if (line.kind == Kind::kHosted) return runHosted(*host, line);
  return platform::runProgram(*host, kProgram, line.programText);
}
