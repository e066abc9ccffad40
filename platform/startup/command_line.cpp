// Reading the process arguments. A daemon's arguments come in one or two dashes; once one of
// them is there every argument must be one of them, so that a mistyped line fails loudly
// instead of silently opening the configuration dialog.
#include "platform/startup/command_line.h"

#include <array>
#include <vector>

namespace platform {
namespace {

using Kind = CommandLine::Kind;

// The option's name without its leading dashes, when it has one or two.
std::optional<std::string_view> optionName(std::string_view argument) {
  // "-root" and "--root" both give "root", while "-", "--", "---root" and "/s" give nothing. The
  // result is a view into the argument, so it lives no longer than the argument's own text.
  if (argument.size() < 2 || argument[0] != '-') return std::nullopt;
  argument.remove_prefix(argument[1] == '-' ? 2 : 1);
  if (argument.empty() || argument[0] == '-') return std::nullopt;
  return argument;
}

// Arguments that daemons pass to every program they host and that mean nothing here.
constexpr std::array<std::string_view, 3> kIgnoredFlags = {"install", "mono", "fps"};
// These are kept apart from the flags because their value may be the next argument: in "-geometry
// 640x480" the size has to be consumed with its option, or it would be refused as an argument
// foreign to hosted mode.
constexpr std::array<std::string_view, 2> kIgnoredWithValue = {"visual", "geometry"};

bool contains(std::span<const std::string_view> names, std::string_view name) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// Compares the part before '=', so "--window-id=5" counts, and so does "-root=1", which
// readHostedArguments then refuses with a message about the value. One match anywhere makes
// readArguments treat the whole line as hosted.
bool isHostedOption(std::string_view argument) {
  const std::optional<std::string_view> name = optionName(argument);
  if (!name) return false;
  const std::string_view bare = name->substr(0, name->find('='));
  return bare == "root" || bare == "window-id" || bare == "sound" ||
         contains(kIgnoredFlags, bare) || contains(kIgnoredWithValue, bare);
}

CommandLine usageError(std::string message) {
  CommandLine line;
  line.kind = Kind::kUsageError;
  line.error = std::move(message);
  return line;
}

CommandLine hosted(HostedWindow window) {
  CommandLine line;
  line.kind = Kind::kHosted;
  line.programText = "/s";
  line.hosted = window;
  return line;
}

// Reads the options first and settles the window afterwards, so their order does not matter: an
// explicit --window-id wins, then the daemon's variable, then -root. A repeated --window-id
// replaces the earlier one. daemonWindow may be null or empty, and both count as not set.
CommandLine readHostedArguments(std::span<const std::string_view> arguments,
                                const char* daemonWindow) {
  HostedWindow window;
  bool root = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!isHostedOption(argument)) {
      return usageError("'" + std::string(argument) + "' cannot go with the hosted-mode arguments");
    }
    // The name is present here because isHostedOption has just accepted this argument.
    std::string_view name = *optionName(argument);
    std::optional<std::string_view> value;
    if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const bool takesValue = name == "window-id" || contains(kIgnoredWithValue, name);
    if (takesValue && !value) {
      if (i + 1 == arguments.size()) return usageError("-" + std::string(name) + " needs a value");
      // Takes the next argument whatever it looks like and moves the loop past it. "--window-id
      // -root" therefore tries "-root" as the id and ends in a usage error.
      value = arguments[++i];
    } else if (!takesValue && value) {
      return usageError("-" + std::string(name) + " takes no value");
    }
    if (name == "root") {
      root = true;
    } else if (name == "sound") {
      window.sound = true;
    } else if (name == "window-id") {
      window.id = parseWindowId(*value);
      if (!window.id) return usageError("'" + std::string(*value) + "' is not a window id");
    }
  }
  // The variable is looked at just when no id was given, so a malformed one does not disturb an
  // explicit --window-id. With -root alone it is still read, and a malformed value is an error
  // rather than a quiet fall back to the root window.
  if (!window.id && daemonWindow != nullptr && *daemonWindow != '\0') {
    window.id = parseWindowId(daemonWindow);
    if (!window.id) {
      return usageError("XSCREENSAVER_WINDOW='" + std::string(daemonWindow) +
                        "' is not a window id");
    }
  }
  // With -root and no variable the id stays empty, and that is how the result says that no
  // particular window was named.
  if (!window.id && !root) {
    return usageError("hosted mode needs -root, --window-id ID or XSCREENSAVER_WINDOW");
  }
  return hosted(window);
}

// Ten digits are enough for 4294967295 and keep the 64-bit sum from overflowing in either base, as
// 16^10 is 2^40. Leading zeros count towards the ten. Zero is refused along with values above 32
// bits, and in base 10 a letter fails because its digit is at least 10.
std::optional<std::uint32_t> parseDigits(std::string_view digits, int base) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= base) return std::nullopt;
    value = value * std::uint64_t(base) + std::uint64_t(digit);
  }
  if (value == 0 || value > 0xFFFFFFFFu) return std::nullopt;
  return std::uint32_t(value);
}

// A descriptor number above the standard three.
std::optional<int> parseDescriptor(std::string_view text) {
  // At most six digits, so the value stays below 1,000,000 and the int sum needs no overflow
  // check. Signs and blanks are refused as non-digits.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value <= 2) return std::nullopt;
  return value;
}

CommandLine readGuardedArguments(std::span<const std::string_view> arguments) {
  // The four are the option itself, the socket descriptor, the picture descriptor and the window
  // id, as in "--guarded-by 5 6 0x1C". The count is checked before any of them is indexed, and the
  // two descriptors must differ.
  if (arguments.size() != 4) return usageError("--guarded-by is for kavrin's own guard");
  const std::optional<int> socketFd = parseDescriptor(arguments[1]);
  const std::optional<int> pictureFd = parseDescriptor(arguments[2]);
  const std::optional<std::uint32_t> window = parseWindowId(arguments[3]);
  if (!socketFd || !pictureFd || !window || *socketFd == *pictureFd) {
    return usageError("--guarded-by is for kavrin's own guard");
  }
  CommandLine line;
  line.kind = Kind::kGuarded;
  line.programText = "/s";
  line.guarded = GuardedBy{*socketFd, *pictureFd, *window};
  return line;
}

// `--scale N` or `--scale=N` taken out of `arguments` wherever it stands; what is left goes on
// to the other readings. A usage error for a factor outside 1..8 or a scale given twice.
std::optional<CommandLine> takeScale(std::span<const std::string_view> arguments,
                                     std::vector<std::string_view>& rest,
                                     std::optional<int>& scale) {
  // A returned CommandLine is the error; nullopt means success, with the other arguments in rest
  // in their old order and scale set if one was given.
  constexpr std::string_view kOption = "--scale";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::optional<std::string_view> value;
    if (argument == kOption) {
      if (i + 1 == arguments.size()) return usageError("--scale needs a value");
      value = arguments[++i];
    } else if (argument.starts_with("--scale=")) {
      // Skips the eight characters of "--scale=". A bare "--scale=" leaves an empty value, which
      // the length check below refuses.
      value = argument.substr(kOption.size() + 1);
    } else {
      rest.push_back(argument);
      continue;
    }
    if (scale) return usageError("--scale is given twice");
    // Exactly one character is accepted, so "02", "+2" and "10" fail without any number parsing.
    if (value->size() != 1 || (*value)[0] < '1' || (*value)[0] > '8') {
      return usageError("--scale takes a whole factor from 1 to 8, not '" + std::string(*value) +
                        "'");
    }
    scale = (*value)[0] - '0';
  }
  return std::nullopt;
}

// The window variable starts hosted mode by itself just when no arguments are left; with "/s"
// given, the line goes to the program even if the variable is set. Since takeScale has already
// run, "--scale 2" alone still counts as no arguments. Other arguments are joined with single
// blanks, so "/c" and "5" become "/c 5".
CommandLine readArguments(std::span<const std::string_view> arguments, const char* daemonWindow) {
  for (std::string_view argument : arguments) {
    if (isHostedOption(argument)) return readHostedArguments(arguments, daemonWindow);
  }
  if (arguments.empty() && daemonWindow != nullptr && *daemonWindow != '\0') {
    return readHostedArguments(arguments, daemonWindow);
  }
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line.programText += ' ';
    line.programText += arguments[i];
  }
  return line;
}

}  // namespace

std::optional<std::uint32_t> parseWindowId(std::string_view text) {
  // "0x1C" gives 28. Without a prefix decimal is tried first, so "123" is 123, while "1C" fails as
  // decimal and is then read as hexadecimal 28.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return parseDigits(text.substr(2), 16);
  }
  if (std::optional<std::uint32_t> decimal = parseDigits(text, 10)) return decimal;
  return parseDigits(text, 16);
}

CommandLine readCommandLine(std::span<const std::string_view> arguments,
                            const char* daemonWindow) {
  CommandLine line;
  // Help and version are looked for before anything else is read, so they win even on a line that
  // would otherwise be a usage error, such as "--scale 9 --help". The first of them decides.
  for (std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.kind = Kind::kHelp;
      return line;
    }
    if (argument == "--version") {
      line.kind = Kind::kVersion;
      return line;
    }
  }
  std::vector<std::string_view> rest;
  std::optional<int> scale;
  // The scale comes out first because it is not a hosted option: left in place, "-root --scale 2"
  // would be refused by readHostedArguments.
  if (std::optional<CommandLine> error = takeScale(arguments, rest, scale)) return *error;
  // The guard hands its saver the scale it was given, after the guarded arguments.
  line = !rest.empty() && rest[0] == "--guarded-by" ? readGuardedArguments(rest)
                                                    : readArguments(rest, daemonWindow);
  if (line.kind != Kind::kUsageError) line.scale = scale;
  return line;
}

// The text restates rules that the code above enforces, such as the 1 to 8 range in takeScale and
// the ignored options in the two kIgnored lists, so a change there needs the same change here.
std::string usageText(std::string_view programName) {
  const std::string name(programName);
  return "Usage: " + name + " [/s | /c] [--scale N]\n"
         "       " + name + " -root | --window-id ID [--sound] [--scale N]\n"
         "       " + name + " --help | --version\n"
         "\n"
         "A screen saver: two fighters over a frozen picture of the desktop.\n"
         "\n"
         "Modes:\n"
         "  /s                 run the saver over every monitor; a key, a click or a mouse\n"
         "                     movement ends it, behind the password when protection is on\n"
         "  /c                 open the configuration dialog (also with no argument)\n"
         "  --scale N          show the covered screen N times larger (1 to 8; 1 turns it\n"
         "                     off); by default 2 at 192 dpi or on a screen of 2000 pixels\n"
         "                     or more on its smaller side\n"
         "\n"
         "Hosted mode, for screen-saver daemons (xscreensaver, XSecureLock):\n"
         "  -root              draw on the window named by XSCREENSAVER_WINDOW, else on the\n"
         "                     root window\n"
         "  --window-id ID     draw on window ID (hex with 0x, or decimal)\n"
         "  --sound            play the sounds (hosted mode is silent otherwise)\n"
         "  XSCREENSAVER_WINDOW set with no argument runs hosted mode on that window.\n"
         "  The daemon owns the input and the locking: kavrin grabs nothing, asks for no\n"
         "  password and ends on SIGTERM, SIGINT or SIGUSR1. -visual, -install, -mono, -fps\n"
         "  and -geometry are accepted and ignored.\n"
         "\n"
         "Files:\n"
         "  $XDG_CONFIG_HOME/kavrin/control.ini (default ~/.config/kavrin/control.ini)\n"
         "                     the settings: sound, password protection, the encoded password\n"
         "\n"
         "With password protection on, /s is a lock of two processes: a guard holds the cover\n"
         "and the grabs and runs the saver, and starts it again when it crashes, is killed or\n"
         "hangs (after five times in a minute it asks for the password itself).\n"
         "\n"
         "Exit status: 0 when the saver was ended by input, or by the right password when\n"
         "protection is on (SIGTERM and SIGINT included when it is off, and hosted); 128 + the\n"
         "signal (143, 130) when SIGTERM or SIGINT ends a protected /s; 1 after the\n"
         "configuration dialog (however it was closed), when there is no display or window\n"
         "to run on, or when control.ini is there but cannot be read; 2 for arguments it\n"
         "cannot read.\n";
}

}  // namespace platform
