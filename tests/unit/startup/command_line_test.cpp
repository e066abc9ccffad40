// The start-up's reading of the process arguments: what reaches the program unchanged, what
// starts hosted mode on which window, and what is refused.
#include "platform/startup/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::CommandLine;
using Kind = CommandLine::Kind;

// Passes argument lists to the command-line reader and checks the result: its kind, the text
// handed to the program, the hosted window and sound, the guarded numbers, the scale and the
// error. Most tests are tables whose rows go through one helper, which takes the daemon's window
// as a plain string, null when there is none. A row of refused input names a fragment of the
// message, so the wording around it is free to change. The window id parser is also checked on its
// own, at the edges of its range and its number forms.
CommandLine read(std::vector<std::string_view> arguments, const char* daemonWindow = nullptr) {
  return platform::readCommandLine(arguments, daemonWindow);
}

TEST(CommandLine, ProgramTextPassesUnchanged) {
  // Accepted arguments come back joined by single spaces: "/c" and "extra" give "/c extra", and an
  // empty list gives an empty text, still of the program's kind.
  struct Case {
    std::vector<std::string_view> arguments;
    const char* daemonWindow;
    std::string text;
  };
  const Case cases[] = {
      {{"/s"}, nullptr, "/s"},
      {{"-S"}, nullptr, "-S"},
      {{"/c", "extra"}, nullptr, "/c extra"},
      {{}, nullptr, ""},
      {{"/p", "1234"}, nullptr, "/p 1234"},
      // A daemon's window in the environment does not turn a mode the user asked for into a
      // hosted run.
      {{"/c"}, "0x400001", "/c"},
      {{"/s"}, "12", "/s"},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.arguments, c.daemonWindow);
    EXPECT_EQ(line.kind, Kind::kProgram) << c.text;
    EXPECT_EQ(line.programText, c.text);
  }
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(read({"--help"}).kind, Kind::kHelp);
  EXPECT_EQ(read({"-h"}).kind, Kind::kHelp);
  // The help switch wins even after a mode has been given, so "/s" does not start the saver here.
  EXPECT_EQ(read({"/s", "--help"}).kind, Kind::kHelp);
  EXPECT_EQ(read({"--version"}).kind, Kind::kVersion);
  const std::string usage = platform::usageText("kavrin");
  for (const char* part : {"/s", "/c", "-root", "--window-id", "--sound", "--scale", "XSCREENSAVER_WINDOW",
                           "control.ini", "Exit status"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

TEST(CommandLine, HostedModeFindsItsWindow) {
  // An empty window means that hosted mode was asked for without naming one; that is a valid
  // result and not an error.
  struct Case {
    std::vector<std::string_view> arguments;
    const char* daemonWindow;
    std::optional<std::uint32_t> window;
    bool sound;
  };
  const Case cases[] = {
      {{"-root"}, nullptr, std::nullopt, false},
      {{"--root"}, nullptr, std::nullopt, false},
      // xscreensaver names its window in hex, XSecureLock in decimal.
      {{"-root"}, "0x1a00003", 0x1a00003, false},
      {{"-root"}, "27262979", 27262979, false},
      {{}, "0x1a00003", 0x1a00003, false},
      {{"-window-id", "0x2c"}, nullptr, 0x2c, false},
      {{"--window-id", "44"}, nullptr, 44, false},
      {{"--window-id=0X2C"}, nullptr, 0x2c, false},
      // The window named on the command line wins over the environment's.
      {{"--window-id", "7"}, "0x1a00003", 7, false},
      {{"-root", "--sound"}, nullptr, std::nullopt, true},
      {{"-root", "-visual", "default", "-install", "-mono", "-fps", "-geometry", "10x10+0+0"},
       nullptr, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.arguments, c.daemonWindow);
    // The hosted fields are worth reading only for this kind, so a wrong kind ends the test here
    // and prints the reader's own complaint.
    ASSERT_EQ(line.kind, Kind::kHosted) << line.error;
    // The program is started with the saver's own switch, whichever hosted spelling was used.
    EXPECT_EQ(line.programText, "/s");
    EXPECT_EQ(line.hosted.id, c.window);
    EXPECT_EQ(line.hosted.sound, c.sound);
  }
}

TEST(CommandLine, RefusesWhatItCannotRead) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* daemonWindow;
    const char* complaint;
  };
  // The id 0x100000000 is one past what 32 bits hold. In the last row "-1" is consumed as the
  // value of --scale and refused as a number, not read as a switch of its own.
  const Case cases[] = {
      {{"-root", "/s"}, nullptr, "'/s'"},
      {{"--window-id"}, nullptr, "needs a value"},
      {{"--window-id", "0xzz"}, nullptr, "'0xzz' is not a window id"},
      {{"--window-id", "0"}, nullptr, "'0' is not a window id"},
      {{"--window-id", "0x100000000"}, nullptr, "is not a window id"},
      {{"-root=1"}, nullptr, "takes no value"},
      {{"--sound"}, nullptr, "needs -root"},
      {{"-root"}, "window", "XSCREENSAVER_WINDOW='window'"},
      {{}, "-1", "XSCREENSAVER_WINDOW='-1'"},
      {{"/s", "--scale"}, nullptr, "--scale needs a value"},
      {{"/s", "--scale", "0"}, nullptr, "from 1 to 8, not '0'"},
      {{"/s", "--scale", "9"}, nullptr, "not '9'"},
      {{"/s", "--scale=12"}, nullptr, "not '12'"},
      {{"/s", "--scale", "two"}, nullptr, "not 'two'"},
      {{"/s", "--scale=2", "--scale", "3"}, nullptr, "given twice"},
      {{"-root", "--scale", "-1"}, nullptr, "not '-1'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = read(c.arguments, c.daemonWindow);
    EXPECT_EQ(line.kind, Kind::kUsageError) << c.complaint;
    EXPECT_NE(line.error.find(c.complaint), std::string::npos) << line.error;
  }
}

// --scale is taken out wherever it stands, in the saver's modes and in hosted mode alike;
// the rest reads as without it.
TEST(CommandLine, ScaleGoesWithEveryMode) {
  struct Case {
    std::vector<std::string_view> arguments;
    Kind kind;
    std::string text;
    std::optional<int> scale;
  };
  // The switch goes together with its value: "/c --scale 8 extra" leaves "/c extra". With nothing
  // else on the line the text is empty, as for an empty command line.
  const Case cases[] = {
      {{"/s", "--scale", "2"}, Kind::kProgram, "/s", 2},
      {{"--scale=1", "/s"}, Kind::kProgram, "/s", 1},
      {{"/c", "--scale", "8", "extra"}, Kind::kProgram, "/c extra", 8},
      {{"/s"}, Kind::kProgram, "/s", std::nullopt},
      {{"-root", "--scale", "3", "--sound"}, Kind::kHosted, "/s", 3},
      {{"--scale", "2"}, Kind::kProgram, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CommandLine line = read(c.arguments);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.programText, c.text);
    EXPECT_EQ(line.scale, c.scale);
  }
  EXPECT_TRUE(read({"-root", "--scale", "3", "--sound"}).hosted.sound);
}

// The guard's hidden argument gives the saver's mode and three numbers, checked one by one;
// anything else about it is a usage error, never the program's argument text.
TEST(CommandLine, GuardedSaver) {
  const CommandLine line = read({"--guarded-by", "5", "6", "0x400001"});
  ASSERT_EQ(line.kind, Kind::kGuarded);
  EXPECT_EQ(line.programText, "/s");
  EXPECT_EQ(line.guarded.socketFd, 5);
  EXPECT_EQ(line.guarded.pictureFd, 6);
  EXPECT_EQ(line.guarded.window, 0x400001u);
  EXPECT_EQ(line.scale, std::nullopt);
  // The guard hands on the covered screen's --scale after the guarded arguments.
  const CommandLine scaled = read({"--guarded-by", "5", "6", "0x400001", "--scale", "3"});
  ASSERT_EQ(scaled.kind, Kind::kGuarded);
  EXPECT_EQ(scaled.scale, 3);
  // The range from 1 to 8 holds behind the guarded arguments too.
  EXPECT_EQ(read({"--guarded-by", "5", "6", "0x400001", "--scale", "9"}).kind, Kind::kUsageError);

  // Besides wrong counts, these rows hold a descriptor among the standard ones (2), one number
  // used for both descriptors, a negative descriptor and the window id 0.
  const std::vector<std::string_view> refused[] = {
      {"--guarded-by"},
      {"--guarded-by", "5", "6"},
      {"--guarded-by", "5", "6", "7", "/s"},
      {"--guarded-by", "2", "6", "7"},
      {"--guarded-by", "5", "5", "7"},
      {"--guarded-by", "-5", "6", "7"},
      {"--guarded-by", "5", "6", "0"},
      {"--guarded-by", "9999999", "6", "7"},
  };
  for (const std::vector<std::string_view>& arguments : refused) {
    // The first row has a single argument, so reading its second one would run past the end.
    SCOPED_TRACE(arguments.size() > 1 ? arguments[1] : "alone");
    const CommandLine bad = read(arguments);
    EXPECT_EQ(bad.kind, Kind::kUsageError);
    EXPECT_NE(bad.error.find("--guarded-by"), std::string::npos) << bad.error;
  }
}

// Bare digits are decimal, so "010" is 10 and not octal 8; a hex letter makes the number hex even
// without a prefix. The largest 32-bit value passes and the next one is refused, as are a trailing
// space and a prefix without digits.
TEST(CommandLine, WindowIds) {
  EXPECT_EQ(platform::parseWindowId("0x1A00003"), 0x1a00003u);
  EXPECT_EQ(platform::parseWindowId("4294967295"), 0xFFFFFFFFu);
  EXPECT_EQ(platform::parseWindowId("1a00003"), 0x1a00003u);
  EXPECT_EQ(platform::parseWindowId("010"), 10u);
  EXPECT_EQ(platform::parseWindowId(""), std::nullopt);
  EXPECT_EQ(platform::parseWindowId("0x"), std::nullopt);
  EXPECT_EQ(platform::parseWindowId("12 "), std::nullopt);
  EXPECT_EQ(platform::parseWindowId("4294967296"), std::nullopt);
}

}  // namespace
