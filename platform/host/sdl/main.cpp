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
#include "platform/startup/command_line.h"
#include "platform/startup/program_entry.h"
#include "platform/startup/standard_descriptors.h"

namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;

// One lock per daemon's window: a daemon runs one saver on each monitor's window at once,
// and a second saver on the same window ends at once.
std::string hostedLockName(const platform::HostedWindow& window) {
  std::string name = std::string(kProgram.instanceLockName) + ".window-";
  return name + (window.id ? std::to_string(*window.id) : "root");
}

// A daemon that destroys its window before it stops the saver has failed it: exit code 1.
int runHosted(host::SdlHost& host, const platform::CommandLine& line) {
  platform::ProgramDescription program = kProgram;
  const std::string lockName = hostedLockName(line.hosted);
  program.instanceLockName = lockName.c_str();
  int exitCode = 0;
  do {
    exitCode = platform::runProgram(host, program, line.programText);
  } while (host.takeRestart());
  if (host.hostedWindowGone()) {
    std::fprintf(stderr, "kavrin: the window to draw on was destroyed\n");
    return kExitNoDisplay;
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
    return kExitNoDisplay;
  }
  if (line.kind == Kind::kHosted) return runHosted(*host, line);
  return platform::runProgram(*host, kProgram, line.programText);
}
