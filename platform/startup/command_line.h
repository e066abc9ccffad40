// The start-up's reading of the process arguments, before the program sees its argument text:
// the Linux conventions (--help, --version) and the arguments that screen-saver daemons give
// the programs they host in a window of theirs, and the covered screen's --scale. Everything else is the program's argument
// text, joined by blanks and passed on unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Where a hosted run draws: a daemon's window, or the root window itself.
struct HostedWindow {
  std::optional<std::uint32_t> id;  // none: the root window
  bool sound = false;               // hosted runs are silent unless asked
};

// What a guard process hands the saver it starts (`--guarded-by SOCKET PICTURE WINDOW`, never
// typed by a person): the descriptors are checked before anything uses them.
struct GuardedBy {
  int socketFd = -1;
  int pictureFd = -1;
  std::uint32_t window = 0;
};

struct CommandLine {
  enum class Kind : std::uint8_t { kProgram, kHosted, kGuarded, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kProgram;
  std::string programText;  // kProgram: the argument text; kHosted, kGuarded: the saver's
  HostedWindow hosted;      // kHosted
  GuardedBy guarded;        // kGuarded
  std::string error;        // kUsageError: what is wrong, for standard error
  // kProgram, kHosted: `--scale N`, the covered screen's enlargement (1 turns it off); none
  // lets the host choose from the desktop's resolution and size.
  std::optional<int> scale;
};

// `arguments` without the program's name; `daemonWindow` is XSCREENSAVER_WINDOW's value, null
// when unset.
CommandLine readCommandLine(std::span<const std::string_view> arguments, const char* daemonWindow);

// A window id as the daemons write it: 0x-prefixed hex, or decimal; hex digits alone too.
std::optional<std::uint32_t> parseWindowId(std::string_view text);

// What --help prints.
std::string usageText(std::string_view programName);

}  // namespace platform
