// The executable's entry: the standard descriptors made safe, the arguments read by the
// start-up (--help, --version, a daemon's hosted mode, else the program's argument text), the
// display host that the session offers started, and the program run on it through the
// layer's start-up; hosted, again each time the daemon's window changes size.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/sdl/display_hosts.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/startup/command_line.h"
#include "platform/startup/program_entry.h"
#include "platform/startup/standard_descriptors.h"

namespace {

// No display, no such window to draw on, or that window went away.
constexpr int kExitNoScreen = 1;
constexpr int kExitUsage = 2;

// The program until a run ends for good. A daemon that destroys its window before it stops the
// saver has failed it: exit code 1.
int runUntilDone(host::Host& host, const platform::ProgramDescription& program,
                 const std::string& text) {
  for (;;) {
    const int exitCode = platform::runProgram(host, program, text);
    switch (host.takeRunEnd()) {
      case host::RunEnd::kScreenResized:
        continue;
      case host::RunEnd::kScreenGone:
        std::fprintf(stderr, "kavrin: the window to draw on was destroyed\n");
        return kExitNoScreen;
      case host::RunEnd::kFinished:
        return exitCode;
    }
  }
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

  const bool hosted = line.kind == Kind::kHosted;
  // Before the display is opened, so that a signal during the start-up also ends the program
  // through its teardown instead of killing it.
  const host::TerminationSignals signals(hosted);
  host::DisplayHostOptions options;
  options.host.sleepDelay = std::move(sleepDelay);
  options.host.terminationFd = signals.fd();
  platform::ProgramDescription program = kProgram;
  if (hosted) {
    options.hostedWindow.emplace(line.hosted.id);
    options.host.sound = line.hosted.sound;
    // The daemon decides which saver runs in its window (one on each monitor at once, a new
    // one as soon as it stopped the last), so a hosted run is never a second copy.
    program.instanceName = nullptr;
    // A hosted saver asks for no password, so damaged settings only give it their defaults.
    program.requiredProfile = nullptr;
  }
  std::string error;
  std::unique_ptr<host::Host> host = host::startDisplayHost(std::move(options), error);
  if (!host) {
    std::fprintf(stderr, "kavrin: %s\n", error.c_str());
    return kExitNoScreen;
  }
  return runUntilDone(*host, program, line.programText);
}
