// The executable's entry: the standard descriptors made safe, the arguments read by the
// start-up (--help, --version, a daemon's hosted mode, a guard's saver, else the program's
// argument text), a saver run on a Wayland session given the Wayland host (a session lock or
// an overlay), a protected saver run elsewhere handed to the guard process (app/guard/) before
// any SDL call, otherwise the display host that the session offers started, and the program
// run on it through the layer's start-up; hosted, again each time the daemon's window changes
// size.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/guard/guard.h"
#include "common/saver_texts.h"
#include "password/secret_text.h"
#include "platform/host/guard/saver_link.h"
#include "platform/host/sdl/display_hosts.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/host/wayland/host_choice.h"
#include "platform/host/wayland/wayland_host.h"
#include "platform/kernel/process_memory.h"
#include "platform/startup/command_line.h"
#include "platform/startup/program_entry.h"
#include "platform/startup/standard_descriptors.h"
#include "resources/string_table.h"
#include "shell/saver_entry.h"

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

const char* stringOfTable(UINT id) {
  for (const StringEntry& entry : SaverStringTable()) {
    if (entry.id == id) return entry.text;
  }
  return "";
}

// Where the program keeps its protection setting and password, by the program's own names.
guard::SettingsNames settingsNames() {
  return guard::SettingsNames{
      .file = stringOfTable(kStrIniFileName),
      .privateSection = stringOfTable(kStrPrivateSectionName),
      .protectedKey = stringOfTable(kStrPwProtectedKey),
      .sharedSection = stringOfTable(kStrSharedSectionName),
      .passwordKey = stringOfTable(kStrPasswordKey),
      .passwordLimit = kPasswordLimit,
  };
}

// With protection on, the saver is a screen lock, and `kavrin /s` becomes its guard: the
// guard holds the cover and the grabs, and runs the saver as a process of its own that may
// crash or be killed without unlocking anything. Nullopt when the run is no protected saver
// run (a settings file that cannot be read is the program's own start's to refuse), or when
// the display cannot be reached through Xlib.
std::optional<int> runGuardWhenProtected(const std::string& text, std::optional<int> scale,
                                         host::SleepDelayLock& sleepDelay) {
  if (ChooseSaverMode(text.c_str()) != SaverMode::kRun) return std::nullopt;
  // The guard is the copy that covers the screen, for as long as it runs; as the program does
  // when another copy covers it, this one then ends at once.
  guard::GuardOptions options{.settings = settingsNames(),
                              .instanceName = kProgram.instanceName,
                              .scale = scale,
                              .covered = [&sleepDelay] { sleepDelay.release(); }};
  if (guard::readProtection(options.settings) != guard::Protection::kOn) return std::nullopt;
  return guard::runGuard(options);
}

// A saver run on a Wayland session: a session lock with protection on, which needs no guard
// (the compositor keeps the session locked whatever becomes of this process), else an overlay
// of the layer shell. Nullopt when the run goes on as on X11: no Wayland display, another mode,
// or an unprotected run on a compositor without the layer shell but with an X display.
std::optional<int> runOnWayland(const std::string& text, host::SleepDelayLock& sleepDelay) {
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (waylandDisplay == nullptr || *waylandDisplay == '\0') return std::nullopt;
  if (ChooseSaverMode(text.c_str()) != SaverMode::kRun) return std::nullopt;
  const bool protectionOn = guard::readProtection(settingsNames()) == guard::Protection::kOn;
  std::unique_ptr<host::WaylandGlobals> globals = host::WaylandGlobals::connect();
  const char* x11Display = std::getenv("DISPLAY");
  const host::WaylandSession session{
      .waylandDisplay = true,
      .connected = globals != nullptr,
      .sessionLock = globals != nullptr && globals->lockManager() != nullptr,
      .layerShell = globals != nullptr && globals->layerShell() != nullptr,
      .x11Display = x11Display != nullptr && *x11Display != '\0',
  };
  const host::HostDecision decision = host::chooseSaverHost(session, protectionOn);
  if (decision.choice == host::HostChoice::kX11) return std::nullopt;
  if (decision.choice == host::HostChoice::kRefused) {
    std::fprintf(stderr, "kavrin: %s\n", decision.reason.c_str());
    return kExitNoScreen;
  }
  const bool locks = decision.choice == host::HostChoice::kWaylandLock;
  if (locks) {
    // A screen lock is a protected saver from its first moment, and never runs as an
    // unprotected one from a settings file that went away while it runs.
    protectProcessMemory();
    if (!guard::keepSettingsAsRead(settingsNames())) {
      std::fprintf(stderr, "kavrin: the settings file cannot be read; the saver does not start\n");
      return kExitNoScreen;
    }
  }
  const host::TerminationSignals signals(false);
  host::WaylandHostOptions options;
  options.mode = locks ? host::WaylandMode::kLock : host::WaylandMode::kOverlay;
  options.sleepDelay = std::move(sleepDelay);
  options.terminationFd = signals.fd();
  std::string error;
  std::unique_ptr<host::WaylandHost> host =
      host::WaylandHost::start(std::move(globals), std::move(options), error);
  if (!host) {
    std::fprintf(stderr, "kavrin: %s\n", error.c_str());
    return kExitNoScreen;
  }
  if (host->lockState() == host::LockState::kRefused) {
    // The session is locked already, as when another copy covers the screen.
    std::fprintf(stderr, "kavrin: another locker holds this session's lock\n");
    return 0;
  }
  const int status = host->finish(runUntilDone(*host, kProgram, text));
  if (locks && status != 0) {
    std::fprintf(stderr,
                 "kavrin: the session stays locked; start kavrin /s again to unlock it\n");
  }
  return status;
}

// A saver started by a guard: the program's saver mode on the guard's cover. Only the guard
// ends it (it ignores every signal a person could send), and it tells the guard when the
// password let it end.
int runGuardedSaver(const platform::GuardedBy& guarded, std::optional<int> scale) {
  std::string error;
  std::unique_ptr<host::SaverLink> link =
      host::SaverLink::adopt(guarded.socketFd, guarded.pictureFd, guarded.window, error);
  if (!link) {
    std::fprintf(stderr, "kavrin: --guarded-by is for kavrin's own guard: %s\n", error.c_str());
    return kExitUsage;
  }
  // A guarded saver is a protected one from its first moment: no core file, no dump of it.
  protectProcessMemory();
  // Nor may it ever run as an unprotected one: a settings file that went or cannot be read
  // would read as "no protection" and let a key end it, so it does not start at all, and the
  // guard, which knows the password as last read, asks for it when no saver keeps running.
  if (!guard::keepSettingsAsRead(settingsNames())) {
    std::fprintf(stderr, "kavrin: the settings file cannot be read; the saver does not start\n");
    return kExitNoScreen;
  }
  for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2}) {
    std::signal(number, SIG_IGN);
  }
  host::DisplayHostOptions options;
  options.guardedBy = link.get();
  options.host.scale = scale;
  platform::ProgramDescription program = kProgram;
  // The guard is the copy that covers the screen.
  program.instanceName = nullptr;
  std::unique_ptr<host::Host> host = host::startDisplayHost(std::move(options), error);
  if (!host) {
    std::fprintf(stderr, "kavrin: %s\n", error.c_str());
    return kExitNoScreen;
  }
  const int exitCode = runUntilDone(*host, program, "/s");
  link->reportUnlocked(exitCode);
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
    case Kind::kGuarded:
      return runGuardedSaver(line.guarded, line.scale);
    case Kind::kProgram:
      if (const std::optional<int> status = runOnWayland(line.programText, sleepDelay)) {
        return *status;
      }
      if (const std::optional<int> status =
              runGuardWhenProtected(line.programText, line.scale, sleepDelay)) {
        return *status;
      }
      break;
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
  // Only a covered screen is enlarged: the windowed modes keep the desktop's own resolution.
  const bool covers = hosted || ChooseSaverMode(line.programText.c_str()) == SaverMode::kRun;
  options.host.scale = covers ? line.scale : 1;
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
