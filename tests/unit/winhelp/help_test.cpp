// The help file parser and reader, and WinHelp with the layer's viewer: the program's own
// control.hlp (copied beside this test program by the build) shown, reused, closed and
// refused, on a headless screen with the test fonts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/live_objects.h"
#include "platform/host/headless/headless_host.h"
#include "platform/kernel/module.h"
#include "platform/startup/program.h"
#include "platform/winhelp/help_file.h"
#include "platform/user/dialog_template_builder.h"
#include "platform/winhelp/help_viewer.h"
#include "platform/user/live_objects.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"
#include "tools/record/png_writer.h"

namespace {

namespace fs = std::filesystem;
using winhelp::HelpBlock;
using winhelp::HelpFileError;

// Tests help from the bottom up: parseHelpFile on byte strings, readHelpFile on real files, then
// WinHelp and its viewer window driven by messages and scripted input. The window tests run on a
// HeadlessHost, whose input is scheduled by time and whose screen can be read pixel by pixel. The
// layer is shared by the whole process, so it is reset and started on a host before use, and reset
// again before that host is destroyed. Several tests compare the counts of live objects with those
// taken at the start, which shows whatever the viewer left behind.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// The link names the running binary, so the result does not depend on the current folder or on how
// the program was started.
fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void writeBytes(const fs::path& path, const std::string& bytes) {
  // Binary mode writes CR, LF and NUL bytes as they are, and truncating drops what an earlier file
  // of that name held. The stream closes on return, so a reader that follows sees the whole file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file of this test process beside the program, gone when the test ends.
class FileBesideProgram {
 public:
  // The process id keeps test processes running at once from overwriting each other's file. The
  // name stays a bare file name, the form WinHelp takes.
  FileBesideProgram(const std::string& stem, const std::string& bytes)
      : name_(stem + "_" + std::to_string(getpid()) + ".hlp") {
    writeBytes(programFolder() / name_, bytes);
  }
  ~FileBesideProgram() { fs::remove(programFolder() / name_); }
  // A copy would remove the file in its destructor while the other object still relied on it.
  FileBesideProgram(const FileBesideProgram&) = delete;
  FileBesideProgram& operator=(const FileBesideProgram&) = delete;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// --- The format ---

struct MalformedCase {
  const char* name;
  std::string bytes;
  HelpFileError error;
  // Counted from 1. It is 0 where no single line is to blame: an empty file, one without topics,
  // or one that is too large.
  std::size_t line;
};

// googletest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class MalformedHelpFile : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedHelpFile, IsRefusedWholeAtItsLine) {
  const winhelp::HelpFileResult result = winhelp::parseHelpFile(GetParam().bytes);
  EXPECT_EQ(result.error, GetParam().error);
  EXPECT_EQ(result.line, GetParam().line);
  // Holds also where a complete topic came before the bad line: a refused file gives no partial
  // result.
  EXPECT_TRUE(result.file.topics.empty());
}

const std::string kHead = "#kavrin-help 1\n";
const std::string kTopic = "#context 1\n#title One\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedHelpFile,
    testing::Values(
        MalformedCase{"empty", "", HelpFileError::kNoSignature, 0},
        MalformedCase{"other_signature", "#kavrin-help 2\n" + kTopic, HelpFileError::kNoSignature, 1},
        MalformedCase{"signature_with_blank", "#kavrin-help 1 \n" + kTopic, HelpFileError::kNoSignature, 1},
        MalformedCase{"byte_order_mark", "\xEF\xBB\xBF" + kHead + kTopic, HelpFileError::kNoSignature, 1},
        MalformedCase{"no_topic", kHead + "; nothing\n", HelpFileError::kNoTopics, 0},
        MalformedCase{"text_before_topic", kHead + "Hello\n" + kTopic, HelpFileError::kTextOutsideTopic, 2},
        MalformedCase{"unknown_directive", kHead + kTopic + "#link 2\n", HelpFileError::kUnknownDirective, 4},
        MalformedCase{"indented_directive", kHead + kTopic + "  #bold\n", HelpFileError::kUnknownDirective, 4},
        MalformedCase{"context_missing", kHead + "#context\n#title T\n", HelpFileError::kBadContext, 2},
        MalformedCase{"context_negative", kHead + "#context -1\n#title T\n", HelpFileError::kBadContext, 2},
        MalformedCase{"context_hex", kHead + "#context 0x10\n#title T\n", HelpFileError::kBadContext, 2},
        MalformedCase{"context_past_32_bits", kHead + "#context 4294967296\n#title T\n", HelpFileError::kBadContext, 2},
        MalformedCase{"context_then_words", kHead + "#context 9000 x\n#title T\n", HelpFileError::kBadContext, 2},
        MalformedCase{"context_twice", kHead + kTopic + "#context 1\n#title Again\n", HelpFileError::kDuplicateContext, 4},
        MalformedCase{"title_missing", kHead + "#context 1\nText\n", HelpFileError::kMissingTitle, 3},
        MalformedCase{"title_empty", kHead + "#context 1\n#title   \n", HelpFileError::kMissingTitle, 3},
        MalformedCase{"title_after_blank", kHead + "#context 1\n\n#title T\n", HelpFileError::kMissingTitle, 3},
        MalformedCase{"title_at_end", kHead + kTopic + "#context 2\n", HelpFileError::kMissingTitle, 4},
        MalformedCase{"title_twice", kHead + kTopic + "#title Two\n", HelpFileError::kMisplacedTitle, 4},
        MalformedCase{"nul_byte", kHead + kTopic + std::string("a\0b\n", 4), HelpFileError::kControlCharacter, 4},
        MalformedCase{"escape_byte", kHead + kTopic + "\x1B[1m\n", HelpFileError::kControlCharacter, 4},
        MalformedCase{"delete_byte", kHead + kTopic + "a\x7F\n", HelpFileError::kControlCharacter, 4},
        MalformedCase{"lone_cr", kHead + kTopic + "a\rb\n", HelpFileError::kControlCharacter, 4},
        MalformedCase{"cr_at_end_without_lf", kHead + kTopic + "a\r", HelpFileError::kControlCharacter, 4},
        MalformedCase{"lead_byte_at_line_end", kHead + kTopic + "a\x82\nb\n", HelpFileError::kBrokenCharacter, 4},
        MalformedCase{"lead_byte_at_file_end", kHead + kTopic + "a\x82", HelpFileError::kBrokenCharacter, 4},
        MalformedCase{"bad_trail_byte", kHead + kTopic + "\x82\x20\n", HelpFileError::kBrokenCharacter, 4},
        MalformedCase{"line_too_long", kHead + kTopic + std::string(1001, 'x') + "\n", HelpFileError::kLineTooLong, 4},
        MalformedCase{"too_large", kHead + kTopic + std::string(winhelp::kMaxHelpFileBytes, '\n'), HelpFileError::kTooLarge, 0}));

TEST(HelpFileFormat, JoinsLinesIntoParagraphsAndListItems) {
  // Mixes CRLF with plain LF to show that both end a line. The comment lines stand before the
  // first topic and inside it, where text or a blank line would be an error, so they must count as
  // neither.
  const winhelp::HelpFileResult result = winhelp::parseHelpFile(
      "#kavrin-help 1\r\n"
      "; a comment before the topic\r\n"
      "#context 9000\r\n"
      "; and one between\r\n"
      "#title \tPasswords  \r\n"
      "First line\r\n"
      "   second\tline.  \r\n"
      "\r\n"
      "- An item\r\n"
      "  that goes on.\r\n"
      "  - An indented item\r\n"
      "-\r\n"
      "- \r\n"
      "-5 is no item\r\n"
      "#context 4294967295\n"
      "#title Last\n");
  ASSERT_EQ(result.error, HelpFileError::kNone);
  ASSERT_EQ(result.file.topics.size(), 2u);
  const winhelp::HelpTopic& topic = result.file.topics[0];
  EXPECT_EQ(topic.context, 9000u);
  EXPECT_EQ(topic.title, "Passwords");
  // One paragraph, two items and a last paragraph; the two bare hyphens add no block.
  ASSERT_EQ(topic.blocks.size(), 4u);
  EXPECT_EQ(topic.blocks[0].kind, HelpBlock::Kind::kParagraph);
  // Blanks at both ends of a line are dropped, the tab inside it becomes one space, and one space
  // joins the lines.
  EXPECT_EQ(topic.blocks[0].text, "First line second line.");
  EXPECT_EQ(topic.blocks[1].kind, HelpBlock::Kind::kListItem);
  EXPECT_EQ(topic.blocks[1].text, "An item that goes on.");
  EXPECT_EQ(topic.blocks[2].kind, HelpBlock::Kind::kListItem);
  EXPECT_EQ(topic.blocks[2].text, "An indented item");
  // The empty items end the list like blank lines, so the last line starts a paragraph.
  EXPECT_EQ(topic.blocks[3].kind, HelpBlock::Kind::kParagraph);
  // A hyphen with text directly after it is no list mark.
  EXPECT_EQ(topic.blocks[3].text, "-5 is no item");
  // A topic may have a title and no text. Its context, 4294967295, is the largest that 32 bits
  // hold.
  EXPECT_TRUE(result.file.topics[1].blocks.empty());
}

// A parser that looked at bytes singly could take a trail byte for a blank or a control character
// and split or refuse the text; these pairs must come back unchanged.
TEST(HelpFileFormat, KeepsDoubleByteTextWhole) {
  // "\x83\x40" has a trail byte that is not ASCII; "\x81\x7E" one that looks like '~'.
  const winhelp::HelpFileResult result =
      winhelp::parseHelpFile(kHead + "#context 0\n#title \x83\x40\x81\x7E\n\x82\xA0 x\n");
  ASSERT_EQ(result.error, HelpFileError::kNone);
  EXPECT_EQ(result.file.topics[0].title, "\x83\x40\x81\x7E");
  EXPECT_EQ(result.file.topics[0].blocks[0].text, "\x82\xA0 x");
}

// The contexts stand in falling order, so neither a position in the file nor a sorted order can
// pass for the lookup. topic(2) is null although there are three topics, and 0 is a context like
// others.
TEST(HelpFileFormat, FindsTopicsByContextOnly) {
  const winhelp::HelpFileResult result = winhelp::parseHelpFile(
      kHead + "#context 9000\n#title A\n#context 1\n#title B\n#context 0\n#title C\n");
  ASSERT_EQ(result.error, HelpFileError::kNone);
  ASSERT_NE(result.file.topic(9000), nullptr);
  EXPECT_EQ(result.file.topic(9000)->title, "A");
  EXPECT_EQ(result.file.topic(0)->title, "C");
  EXPECT_EQ(result.file.topic(9001), nullptr);
  EXPECT_EQ(result.file.topic(2), nullptr);
}

// --- Reading files ---

class HelpFileReading : public testing::Test {
 protected:
  void SetUp() override {
    // The process id gives each test process its own folder, and TearDown removes it so that the
    // next test starts with an empty one.
    folder_ = fs::temp_directory_path() / ("kavrin_help_" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(HelpFileReading, TakesAFileOfExactlyTheLimit) {
  std::string bytes = kHead + kTopic + "Text\n";
  // Pads with blank lines, which add no text, so the file stays valid while its size becomes
  // exactly the limit. The text so far must be shorter than the limit, or the unsigned subtraction
  // would wrap.
  bytes += std::string(winhelp::kMaxHelpFileBytes - bytes.size(), '\n');
  writeBytes(folder_ / "limit.hlp", bytes);
  EXPECT_EQ(winhelp::readHelpFile(folder_ / "limit.hlp").error, HelpFileError::kNone);
  // One newline more is the smallest file over the limit.
  writeBytes(folder_ / "over.hlp", bytes + "\n");
  EXPECT_EQ(winhelp::readHelpFile(folder_ / "over.hlp").error, HelpFileError::kTooLarge);
}

TEST_F(HelpFileReading, RefusesWhatIsNotARegularFile) {
  // A path with nothing at it has its own error, apart from things that exist but are no regular
  // files.
  EXPECT_EQ(winhelp::readHelpFile(folder_ / "absent.hlp").error, HelpFileError::kMissing);
  fs::create_directory(folder_ / "folder.hlp");
  EXPECT_EQ(winhelp::readHelpFile(folder_ / "folder.hlp").error, HelpFileError::kNotRegular);
  // A FIFO with no writer would block a reader: it is refused without waiting.
  ASSERT_EQ(mkfifo((folder_ / "fifo.hlp").c_str(), 0600), 0);
  EXPECT_EQ(winhelp::readHelpFile(folder_ / "fifo.hlp").error, HelpFileError::kNotRegular);
  // This device never reaches an end, so a reader that went on until the end of the file would not
  // return.
  EXPECT_EQ(winhelp::readHelpFile("/dev/zero").error, HelpFileError::kNotRegular);
}

TEST_F(HelpFileReading, FollowsALinkToARegularFile) {
  writeBytes(folder_ / "real.hlp", kHead + kTopic);
  fs::create_symlink(folder_ / "real.hlp", folder_ / "link.hlp");
  // The check for a regular file applies to what the link leads to, not to the link itself.
  EXPECT_EQ(winhelp::readHelpFile(folder_ / "link.hlp").error, HelpFileError::kNone);
}

TEST(ProgramHelpFile, HasTheOverviewAndThePasswordTopic) {
  // Reads the real help text, so an edit to control.hlp that breaks the format or drops a fact
  // listed below fails here.
  const winhelp::HelpFileResult result = winhelp::readHelpFile(programFolder() / "control.hlp");
  ASSERT_EQ(result.error, HelpFileError::kNone) << "line " << result.line;
  ASSERT_NE(result.file.topic(1), nullptr);
  const winhelp::HelpTopic* password = result.file.topic(9000);
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->title, "Setting and changing the screen-saver password");
  std::string text;
  // The parser has already joined a paragraph's lines with single spaces, so a phrase broken
  // across two lines of the source is still found. The newline added here keeps words of
  // neighbouring blocks from running together.
  for (const HelpBlock& block : password->blocks) text += block.text + "\n";
  for (const char* fact : {"Old Password", "Retype New Password", "Letter case does not matter",
                           "20 characters", "control.ini", "0600", "Password Protected",
                           "remove the password", "killed"}) {
    EXPECT_NE(text.find(fact), std::string::npos) << fact;
  }
}

// --- WinHelp and the viewer ---

class WinHelpTest : public testing::Test {
 protected:
  void SetUp() override {
    // Drops whatever an earlier test left in the layer before it is started on this fixture's
    // host.
    platform::resetLayer();
    platform::startLayer(host);
    // Taken after the start, so the layer's own objects are part of the count and only later ones
    // show as a difference.
    atStart = user::liveObjects();
  }
  // Runs before the fixture's members are destroyed, so the layer lets go of the host while it
  // still exists.
  void TearDown() override { platform::resetLayer(); }

  // What the layer holds before any help (its own control classes, for one).
  user::LiveObjects atStart;

  // Dispatches what is waiting, then what the scripted input brings, while the viewer is
  // open or until the script has run out.
  void pumpWhileViewerOpen() {
    MSG message;
    while (winhelp::helpViewer() && !user::state().terminating) {
      // GetMessage returns FALSE for WM_QUIT, which ends the loop even if the viewer is still
      // open.
      if (!GetMessage(&message, nullptr, 0, 0)) break;
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }

  // PeekMessage does not block, so this returns as soon as the queue is empty, where GetMessage
  // would wait for more input.
  void pumpWaiting() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }

  // Screen coordinates, fit both for reading host.screen() and for placing mouse events. The
  // viewer must be open.
  static RECT viewerClientOnScreen() { return user::clientRectOnScreen(winhelp::helpViewer()); }

  // The centring checks count on this size.
  host::HeadlessHost host{640, 480};
};


// How much of a screen rectangle is white, and how much black ink lies on it.
struct Ink {
  int white = 0;
  int black = 0;
  int total = 0;
};

// The right and bottom edges are left out, as usual for a RECT, so total is width times height.
// Pixels of other colours count in total alone.
Ink inkOn(const Surface& screen, const RECT& r) {
  Ink ink;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      // The mask drops the top byte, so the comparison is by colour alone.
      const std::uint32_t p = screen.pixel(x, y) & 0xFFFFFF;
      // The comparison yields 0 or 1, so this adds one for a match.
      ink.white += p == kWhite;
      ink.black += p == kBlack;
      ++ink.total;
    }
  }
  return ink;
}

// The script states Alt with each event, so a key pressed under Alt needs the flag as well as the
// Alt key's own event. No text comes with it; a character has to be scheduled apart with typed().
host::Event keyDown(WORD key, bool alt = false) {
  host::Event e;
  e.type = host::EventType::kKeyDown;
  e.virtualKey = key;
  e.altDown = alt;
  return e;
}

host::Event keyUp(WORD key, bool alt = false) {
  // Built from the press, so both events agree on key and Alt.
  host::Event e = keyDown(key, alt);
  e.type = host::EventType::kKeyUp;
  return e;
}

host::Event typed(char c) {
  host::Event e;
  e.type = host::EventType::kText;
  e.text[0] = c;
  return e;
}

// Both coordinates are screen pixels, so a point inside the viewer has to be taken from
// viewerClientOnScreen().
host::Event mouse(host::EventType type, int x, int y) {
  host::Event e;
  e.type = type;
  e.x = x;
  e.y = y;
  return e;
}

// A request WinHelp must turn down. It names a file, or leaves file null and gives the bytes of
// one to be written for the case; bytes is not used when file is set.
struct RefusedCase {
  const char* name;
  const char* file;  // null: the case's own file beside the program
  DWORD context;
  std::string bytes;  // the case's own file
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter through WithParamInterface because WinHelpTest already is a testing::Test,
// and TestWithParam would bring in a second one.
class WinHelpRefuses : public WinHelpTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(WinHelpRefuses, AndOpensNothing) {
  const RefusedCase& c = GetParam();
  // Stays empty for cases that name a file. Otherwise it must live until the test ends, since its
  // destructor removes the file WinHelp is to read.
  std::optional<FileBesideProgram> own;
  if (c.file == nullptr) own.emplace(c.name, c.bytes);
  const std::string file = c.file != nullptr ? c.file : own->name();
  // Compared at the end: a window that was shown and destroyed again would leave the object counts
  // equal, but its drawing could still show here.
  const std::size_t presents = host.presentCount();

  EXPECT_EQ(WinHelp(nullptr, file.c_str(), HELP_CONTEXT, c.context), FALSE);
  EXPECT_FALSE(winhelp::helpViewer());
  EXPECT_EQ(user::liveObjects(), atStart);
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
  EXPECT_EQ(host.presentCount(), presents);
}

// control.hlp lies beside the program, so "./control.hlp" is refused for its form and 9001 for
// want of a topic. The malformed file does name context 9000, but has no title for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinHelpRefuses,
    testing::Values(RefusedCase{"missing_file", "absent.hlp", 9000, ""},
                    RefusedCase{"unknown_context", "control.hlp", 9001, ""},
                    RefusedCase{"no_name", "", 9000, ""},
                    RefusedCase{"folder_name", ".", 9000, ""},
                    RefusedCase{"parent_folder", "..", 9000, ""},
                    RefusedCase{"name_with_folder", "./control.hlp", 9000, ""},
                    RefusedCase{"malformed_file", nullptr, 9000, "#kavrin-help 1\n#context 9000\n"},
                    RefusedCase{"empty_file", nullptr, 9000, ""}));

TEST_F(WinHelpTest, RefusesAnAbsolutePathEvenToTheProgramsOwnFile) {
  const std::string path = (programFolder() / "control.hlp").string();
  // Proves that the file is there, so the refusal below can come only from the form of the path.
  ASSERT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(WinHelp(nullptr, path.c_str(), HELP_CONTEXT, 9000), FALSE);
  EXPECT_FALSE(winhelp::helpViewer());
}

TEST_F(WinHelpTest, NeverLooksInTheCurrentFolder) {
  const fs::path folder = fs::temp_directory_path() / ("kavrin_cwd_" + std::to_string(getpid()));
  fs::create_directories(folder);
  writeBytes(folder / "elsewhere.hlp", kHead + "#context 9000\n#title Elsewhere\nText\n");
  const fs::path before = fs::current_path();
  // The current folder belongs to the whole process, so it is put back before anything is checked,
  // and the result of the call is kept for later.
  fs::current_path(folder);
  const BOOL shown = WinHelp(nullptr, "elsewhere.hlp", HELP_CONTEXT, 9000);
  fs::current_path(before);
  fs::remove_all(folder);
  EXPECT_EQ(shown, FALSE);
  EXPECT_FALSE(winhelp::helpViewer());
}

// An installed program has its help file in <prefix>/share/kavrin/, not beside it in bin/.
TEST_F(WinHelpTest, FindsAFileOnlyInTheInstalledDataFolder) {
  // The test program's folder plays the part of bin/, so the data folder is its sibling, reached
  // as ../share/kavrin.
  const fs::path share = programFolder().parent_path() / "share";
  // Remembers whether share/ was there before, so the cleanup removes the folder only if this test
  // made it.
  const bool madeShare = !fs::exists(share);
  fs::create_directories(share / "kavrin");
  const std::string name = "installed_" + std::to_string(getpid()) + ".hlp";
  writeBytes(share / "kavrin" / name, kHead + "#context 7\n#title Installed\nText\n");
  const BOOL shown = WinHelp(nullptr, name.c_str(), HELP_CONTEXT, 7);
  // Read before the next request, and FALSE too if no viewer opened.
  const BOOL open = IsWindowVisible(winhelp::helpViewer());
  // The file is found but has only topic 7, so this request fails on the context.
  const BOOL other = WinHelp(nullptr, name.c_str(), HELP_CONTEXT, 9000);
  fs::remove(share / "kavrin" / name);
  if (madeShare) fs::remove_all(share);
  EXPECT_EQ(shown, TRUE);
  EXPECT_EQ(open, TRUE);
  EXPECT_EQ(other, FALSE);
}

TEST_F(WinHelpTest, ShowsTopic9000InAWindowOfInkOnWhite) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  const HWND viewer = winhelp::helpViewer();
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(IsWindowVisible(viewer));
  EXPECT_EQ(GetActiveWindow(), viewer);
  EXPECT_EQ(GetWindowLong(viewer, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  // WS_CAPTION is two style bits, so testing for a nonzero result would also pass a window with
  // just a border. The comparison asks for both.
  EXPECT_EQ(GetWindowLong(viewer, GWL_STYLE) & LONG(WS_CAPTION), LONG(WS_CAPTION));
  char caption[32] = {};
  GetWindowText(viewer, caption, sizeof caption);
  EXPECT_STREQ(caption, "KAVRIN Help");

  // Centred, inside the screen.
  RECT window{};
  GetWindowRect(viewer, &window);
  EXPECT_GE(window.left, 0);
  EXPECT_GE(window.top, 0);
  EXPECT_LE(window.right, 640);
  EXPECT_LE(window.bottom, 480);
  // The two edges add up to the screen's width when the window is centred. An odd width leaves a
  // remainder of one: 401 pixels from 119 to 520 give 639.
  EXPECT_LE(std::abs((window.left + window.right) - 640), 1);
  EXPECT_LE(std::abs((window.top + window.bottom) - 480), 1);

  // Drawn as soon as WinHelp returns: a white page with text on it.
  const RECT client = viewerClientOnScreen();
  const Ink ink = inkOn(host.screen(), client);
  // Loose bounds instead of an exact picture, so a change of wording does not break the test: over
  // three quarters of the page is white and over a hundredth is black. No message has been
  // dispatched since WinHelp was called.
  EXPECT_GT(ink.white, ink.total * 3 / 4);
  EXPECT_GT(ink.black, ink.total / 100);
  // The title, in bold, takes the top of the page.
  const RECT titleBand{client.left, std::int16_t(client.top + 8), client.right,
                       std::int16_t(client.top + 30)};
  EXPECT_GT(inkOn(host.screen(), titleBand).black, 100);
}

TEST_F(WinHelpTest, HelpQuitClosesTheViewerAndLeavesNothingAlive) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  // Kept because helpViewer() no longer gives the handle once the window is closed.
  const HWND viewer = winhelp::helpViewer();
  EXPECT_EQ(WinHelp(nullptr, "control.hlp", HELP_QUIT, 0), TRUE);
  EXPECT_FALSE(IsWindow(viewer));
  EXPECT_FALSE(winhelp::helpViewer());
  // Covers classes as well as windows: the class registered for the viewer must be gone too.
  EXPECT_EQ(user::liveObjects(), atStart);
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
  // Quitting again, or with no help open, is no fault.
  EXPECT_EQ(WinHelp(nullptr, "control.hlp", HELP_QUIT, 0), TRUE);
}

TEST_F(WinHelpTest, ASecondRequestReusesTheOneWindow) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  const HWND viewer = winhelp::helpViewer();
  RECT first{};
  GetWindowRect(viewer, &first);
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 1), TRUE);
  EXPECT_EQ(winhelp::helpViewer(), viewer);
  // Counts windows of the whole layer, so the viewer's button and scroll bar are no windows of
  // their own.
  EXPECT_EQ(user::liveObjects().windows, 1u);
  // The second request must not register the class again.
  EXPECT_EQ(user::liveObjects().classes, atStart.classes + 1);
  // The overview is shorter: the same window, resized to it.
  RECT second{};
  GetWindowRect(viewer, &second);
  // Only the heights are compared, because the size of a topic depends on its text and the font.
  EXPECT_LT(second.bottom - second.top, first.bottom - first.top);
  // A refused request leaves the open topic alone.
  EXPECT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9001), FALSE);
  EXPECT_EQ(winhelp::helpViewer(), viewer);
}

TEST_F(WinHelpTest, TheIndexIsTheFirstTopicAndOtherCommandsAreRefused) {
  // The size of topic 1 is measured first, then topic 9000 changes it, so an index request that
  // did nothing would fail the comparison below.
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 1), TRUE);
  RECT overview{};
  GetWindowRect(winhelp::helpViewer(), &overview);
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_INDEX, 0), TRUE);
  RECT index{};
  GetWindowRect(winhelp::helpViewer(), &index);
  // The same size; a reused window keeps its place.
  EXPECT_EQ(index.right - index.left, overview.right - overview.left);
  EXPECT_EQ(index.bottom - index.top, overview.bottom - overview.top);
  EXPECT_EQ(WinHelp(nullptr, "absent.hlp", HELP_INDEX, 0), FALSE);
  for (UINT command : {UINT(0), UINT(0x0004), UINT(0x0101), UINT(0xFFFF)}) {
    // Context 9000 exists in the file, so it is the command that is refused.
    EXPECT_EQ(WinHelp(nullptr, "control.hlp", command, 9000), FALSE) << command;
  }
}

TEST_F(WinHelpTest, ReturnsAtOnceAndLeavesOtherWindowsAlone) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "Owner";
  ASSERT_TRUE(RegisterClass(&windowClass));
  const HWND owner = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
  ASSERT_EQ(GetActiveWindow(), owner);
  ASSERT_EQ(WinHelp(owner, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  // Help is not modal: the window that asked for it still takes input.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(GetParent(winhelp::helpViewer()));  // owned by no window, so it outlives a dialog
  EXPECT_EQ(WinHelp(owner, "control.hlp", HELP_QUIT, 0), TRUE);
  // The viewer took the activation when it opened, and closing it must hand it back.
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
}

TEST_F(WinHelpTest, TheLayersResetDestroysTheViewer) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  platform::resetLayer();
  // Started again on the same host, so the counts can be compared with those taken in SetUp.
  platform::startLayer(host);
  EXPECT_FALSE(winhelp::helpViewer());
  EXPECT_EQ(user::liveObjects(), atStart);
  EXPECT_EQ(WinHelp(nullptr, "control.hlp", HELP_QUIT, 0), TRUE);
  // And help opens again afterwards.
  EXPECT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  EXPECT_TRUE(IsWindowVisible(winhelp::helpViewer()));
}

// A dialog that asks for help as the change-password dialog does: a Help command opens topic
// 9000, and every end of the dialog quits help once it was started.
class HelpFromADialog : public WinHelpTest {
 protected:
  // Serves as the Help button's id and as the command posted when the dialog opens, so both take
  // the same path.
  static constexpr WORD kHelpId = 109;
  // The timer would keep the modal loop alive for ever: after this many ticks the dialog
  // gives up, so that a fault fails the test instead of hanging it.
  static constexpr int kGiveUpTicks = 100;
  // Differs from IDOK and IDCANCEL, so the result of run() tells a dialog that gave up from one
  // that ended as planned.
  static constexpr int kGaveUp = 99;

  // The dialog procedure is a plain function with no object to reach, so it reports to the tests
  // through static members. They outlive a test, which is why SetUp sets them back.
  static inline HWND viewerSeen;
  static inline bool helpStarted = false;
  static inline bool dialogStillModal = false;  // the dialog's owner was disabled with help up
  static inline HWND owner;
  static inline int ticks = 0;
  static inline int endOnTick = 0;  // 0: the dialog ends by its keys only
  static inline bool viewerOpenAtEnd = false;

  static BOOL procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
      case WM_INITDIALOG:
        // As the F1 hook does: the request comes through the queue.
        PostMessage(dialog, WM_COMMAND, kHelpId, 0);
        // Ticks every 100 ms, so the dialog can look at the state while help is up and can end
        // itself without any input.
        SetTimer(dialog, 1, 100, nullptr);
        return TRUE;
      case WM_TIMER:
        // Sampled only while the viewer is open; the last tick before it closes decides the value.
        if (winhelp::helpViewer()) dialogStillModal = !IsWindowEnabled(owner);
        // The count is raised before the comparison, so it is at least 1 and an endOnTick of 0
        // never matches.
        if (++ticks == endOnTick) finish(dialog, IDOK);
        if (ticks == kGiveUpTicks) finish(dialog, kGaveUp);
        return TRUE;
      case WM_COMMAND:
        if (wParam == kHelpId) {
          helpStarted = WinHelp(dialog, "control.hlp", HELP_CONTEXT, 9000) != 0;
          // Kept so that a test can ask, after the dialog has ended, whether this very window is
          // gone.
          viewerSeen = winhelp::helpViewer();
        } else if (wParam == IDOK || wParam == IDCANCEL) {
          finish(dialog, wParam);
        }
        return TRUE;
      default:
        return FALSE;
    }
  }

  static void finish(HWND dialog, int result) {
    // Has to be read before help is quit below. The timer is stopped as well, so no later tick can
    // come here a second time.
    viewerOpenAtEnd = bool(winhelp::helpViewer());
    KillTimer(dialog, 1);
    EndDialog(dialog, result);
    // Quits only help that this dialog opened; after a refused request there is nothing to close.
    if (helpStarted) WinHelp(dialog, "control.hlp", HELP_QUIT, 0);
  }

  void SetUp() override {
    WinHelpTest::SetUp();
    viewerSeen = nullptr;
    helpStarted = dialogStillModal = viewerOpenAtEnd = false;
    ticks = endOnTick = 0;
    dialogBytes = user::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                                  WS_VISIBLE,
                                              8, 16, 174, 79, "Change Password")
                      .font(8, "MS Sans Serif")
                      .control(user::DialogClass::kButton, IDOK, "OK",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 59, 40, 14)
                      .control(user::DialogClass::kButton, kHelpId, "&Help",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP, 64, 59, 40, 14)
                      .bytes();
    // The number 2000 must be the one run() asks for.
    resources.assign(1, ResourceEntry{RT_DIALOG, MAKEINTRESOURCE(2000), dialogBytes});
    instance = registerModule(ModuleDescription{"HELPDLG", "help from a dialog", resources, {}, {}});
    WNDCLASS ownerClass;
    ownerClass.lpfnWndProc = DefWindowProc;
    ownerClass.lpszClassName = "Owner";
    ASSERT_TRUE(RegisterClass(&ownerClass));
    // Visible and enabled at first, so that DialogBox has a window to disable; dialogStillModal
    // reads that state.
    owner = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                         nullptr, nullptr);
  }

  // Does not return until the dialog has ended, so input and endOnTick must be set before the
  // call. Gives the result passed to EndDialog.
  int run() { return DialogBox(instance, MAKEINTRESOURCE(2000), owner, procedure); }

  std::vector<BYTE> dialogBytes;
  std::vector<ResourceEntry> resources;
  HINSTANCE instance;
};

TEST_F(HelpFromADialog, TheViewerTakesKeysAndGivesThemBackWithoutEndingTheModalLoop) {
  // The viewer is active once it opens: Page Down and Escape are its own; the second Escape
  // reaches the dialog again and cancels it.
  host.schedule(300, keyDown(VK_NEXT));
  host.schedule(310, keyUp(VK_NEXT));
  host.schedule(400, keyDown(VK_ESCAPE));
  host.schedule(410, keyUp(VK_ESCAPE));
  host.schedule(500, keyDown(VK_ESCAPE));
  host.schedule(510, keyUp(VK_ESCAPE));
  EXPECT_EQ(run(), IDCANCEL);
  EXPECT_TRUE(helpStarted);
  EXPECT_TRUE(viewerSeen);
  // Opening help must not enable the owner again while the dialog is still running.
  EXPECT_TRUE(dialogStillModal);
  EXPECT_FALSE(viewerOpenAtEnd) << "the first Escape was the viewer's";
  EXPECT_FALSE(IsWindow(viewerSeen));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
  // The dialog and the viewer are gone by themselves; the owner had to be destroyed first.
  EXPECT_EQ(user::liveObjects().windows, 0u);
}

TEST_F(HelpFromADialog, EndingTheDialogQuitsTheHelpItStarted) {
  // With a tick every 100 ms the dialog ends itself after about half a second, with help still
  // open.
  endOnTick = 5;
  EXPECT_EQ(run(), IDOK);
  EXPECT_TRUE(dialogStillModal);
  EXPECT_TRUE(viewerOpenAtEnd);
  EXPECT_FALSE(IsWindow(viewerSeen));
  EXPECT_FALSE(winhelp::helpViewer());
  EXPECT_EQ(GetActiveWindow(), owner);
  DestroyWindow(owner);
  // atStart was taken before this class was registered, so it has to go before the counts can
  // match.
  UnregisterClass("Owner", nullptr);
  EXPECT_EQ(user::liveObjects(), atStart);
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
}

struct ClosingCase {
  const char* name;
  // Gets the client rectangle because mouse positions depend on where the viewer opened. It is a
  // plain function pointer, so the lambdas below cannot capture anything.
  std::vector<host::Event> (*input)(const RECT& client);
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ViewerCloses : public WinHelpTest, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ViewerCloses, OnItsInputOnTheMessageLoop) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  DWORD time = 10;
  // The time is raised before it is used, so the first event comes at 20 ms and the others follow
  // at steps of 10 in the order listed.
  for (const host::Event& e : GetParam().input(viewerClientOnScreen())) host.schedule(time += 10, e);
  pumpWhileViewerOpen();
  // The pump also stops when the script is used up, so this tells a viewer that ignored its input
  // from one that closed.
  EXPECT_FALSE(user::state().terminating) << "the script ran out with the viewer open";
  EXPECT_FALSE(winhelp::helpViewer());
  EXPECT_EQ(user::liveObjects(), atStart);
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
}

// The Close button's middle: the viewer's bottom-right corner, inside its margin.
POINT closeButton(const RECT& client) {
  // 12 is the margin, 37 and 11 are half the button's width and height. A client area ending at
  // 400, 300 gives the point 351, 277. The casts are needed because braces do not allow narrowing
  // from int.
  return POINT{std::int16_t(client.right - 12 - 37), std::int16_t(client.bottom - 12 - 11)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerCloses,
    testing::Values(
        ClosingCase{"escape", [](const RECT&) { return std::vector{keyDown(VK_ESCAPE), keyUp(VK_ESCAPE)}; }},
        ClosingCase{"enter", [](const RECT&) { return std::vector{keyDown(VK_RETURN), keyUp(VK_RETURN)}; }},
        ClosingCase{"alt_f4",
                    [](const RECT&) {
                      // Alt goes down first, and F4 carries the Alt flag; without it the event
                      // would be a plain F4.
                      return std::vector{keyDown(VK_MENU), keyDown(VK_F4, true), keyUp(VK_F4, true),
                                         keyUp(VK_MENU)};
                    }},
        ClosingCase{"system_menu_by_alt_space",
                    [](const RECT&) {
                      // Alt and Space open the menu, and the letter arrives as text once both keys
                      // are up and picks the item that closes the window.
                      return std::vector{keyDown(VK_MENU), keyDown(VK_SPACE, true),
                                         keyUp(VK_SPACE, true), keyUp(VK_MENU), typed('c')};
                    }},
        ClosingCase{"system_menu_by_its_box",
                    [](const RECT& client) {
                      // The box: the caption's left end, above the client area's corner.
                      const int x = client.left + 8, y = client.top - 10;
                      // The pointer is moved there first, so the press happens where the pointer
                      // already is.
                      return std::vector{mouse(host::EventType::kMouseMove, x, y),
                                         mouse(host::EventType::kButtonDown, x, y),
                                         mouse(host::EventType::kButtonUp, x, y), typed('c')};
                    }},
        ClosingCase{"close_button", [](const RECT& client) {
                      const POINT at = closeButton(client);
                      return std::vector{mouse(host::EventType::kMouseMove, at.x, at.y),
                                         mouse(host::EventType::kButtonDown, at.x, at.y),
                                         mouse(host::EventType::kButtonUp, at.x, at.y)};
                    }}));

TEST_F(WinHelpTest, AClickThatLeavesTheButtonDoesNotClose) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  const RECT client = viewerClientOnScreen();
  const POINT at = closeButton(client);
  host.schedule(10, mouse(host::EventType::kMouseMove, at.x, at.y));
  host.schedule(20, mouse(host::EventType::kButtonDown, at.x, at.y));
  // Leaves the button while it is held down, so the release happens over the page.
  host.schedule(30, mouse(host::EventType::kMouseMove, client.left + 40, client.top + 40));
  host.schedule(40, mouse(host::EventType::kButtonUp, client.left + 40, client.top + 40));
  pumpWhileViewerOpen();
  // If the click had closed the viewer, the pump would have stopped for that reason instead.
  EXPECT_TRUE(user::state().terminating);  // the script ran out first
}

TEST_F(WinHelpTest, ATopicTallerThanTheScreenScrollsWithTheKeys) {
  host::HeadlessHost small(400, 300);
  // SetUp has already started the layer on the larger screen, so it is reset before it starts on
  // this one.
  platform::resetLayer();
  platform::startLayer(small);
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  RECT window{};
  GetWindowRect(winhelp::helpViewer(), &window);
  EXPECT_LE(window.bottom - window.top, 300);
  // A copy of the pixels, since the host's screen changes with the scrolling.
  const Surface top = small.screen();

  small.schedule(10, keyDown(VK_NEXT));
  small.schedule(20, keyUp(VK_NEXT));
  // GetMessage is called only while scripted events are left, because asking for more after the
  // last one would end the program. What the events gave rise to is then handled without waiting.
  MSG message;
  while (small.pendingEvents() > 0 && GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  pumpWaiting();
  ASSERT_TRUE(winhelp::helpViewer());
  const Surface paged = small.screen();
  const RECT client = viewerClientOnScreen();
  const RECT titleBand{client.left, client.top, client.right, std::int16_t(client.top + 30)};
  // Starts below the title and stops 50 rows above the foot, clear of the button's strip of 12 +
  // 23 + 12 = 47 rows.
  const RECT bodyBand{client.left, std::int16_t(client.top + 60), client.right,
                      std::int16_t(client.bottom - 50)};
  auto same = [](const Surface& a, const Surface& b, const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(same(top, paged, titleBand)) << "the title stays while the body scrolls";
  EXPECT_FALSE(same(top, paged, bodyBand));
  // The body must have changed to other text, not to an empty page.
  EXPECT_GT(inkOn(paged, bodyBand).black, 0);

  // Home brings the first page back, pixel for pixel.
  ASSERT_TRUE(PostMessage(winhelp::helpViewer(), WM_KEYDOWN, VK_HOME, 0));
  pumpWaiting();
  EXPECT_TRUE(same(top, small.screen(), client));
  // Must come before the small host is destroyed at the end of the test; the reset in TearDown
  // would be too late for that.
  platform::resetLayer();
}

// The rows that are not white at the foot of the viewer's body, counted up from its last such
// row to the first white one: a line of text (or what its cut leaves), right of the bullets
// and left of the scroll bar.
int lowestInkBand(const Surface& screen, const RECT& client) {
  // The margin of 12 and the 16 pixels of the bullets.
  const int left = client.left + 12 + 16;
  // The margin of 12, the scroll bar's 17 and a gap of 6.
  const int right = client.right - 12 - 17 - 6;
  // Margin, button and gap take 47 rows: with the client's bottom at 300 this is 253, and the
  // search starts at row 252.
  const int bottom = client.bottom - 12 - 23 - 12;  // above the button's strip
  // One pixel that is not white is enough, so shaded edges of letters count as ink.
  const auto inked = [&](int y) {
    for (int x = left; x < right; ++x) {
      if ((screen.pixel(x, y) & 0xFFFFFF) != kWhite) return true;
    }
    return false;
  };
  // First climbs over the white rows below the last line of text. The top of the client area stops
  // the search on an empty page, and the result is then 0.
  int y = bottom - 1;
  while (y > client.top && !inked(y)) --y;
  int band = 0;
  // Counts upwards until the first white row, the gap above the line. Ink in rows 240 to 250 gives
  // 11.
  while (y > client.top && inked(y)) {
    ++band;
    --y;
  }
  return band;
}

// Scrolled a line at a time, the body ends on a whole line each time: no line cut by its foot
// shows as a band of a few rows (the next line's tops, or its upper half).
TEST_F(WinHelpTest, TheBodyShowsWholeLinesOnly) {
  // The low screen makes the topic taller than the body, so that lines could be cut at the foot.
  host::HeadlessHost small(400, 300);
  platform::resetLayer();
  platform::startLayer(small);
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  pumpWaiting();
  const RECT client = viewerClientOnScreen();
  for (int step = 0; step < 16; ++step) {
    SCOPED_TRACE(testing::Message() << step << " lines down");
    const int band = lowestInkBand(small.screen(), client);
    // A whole line of the test face is 11 rows of ink or more; a cut one shows fewer.
    EXPECT_GE(band, 10) << "a band of " << band << " rows at the body's foot";
    // Posted straight to the window, so no scripted event, key release or passing of time is
    // needed.
    ASSERT_TRUE(PostMessage(winhelp::helpViewer(), WM_KEYDOWN, VK_DOWN, 0));
    pumpWaiting();
  }
  platform::resetLayer();
}

// The wheel over the viewer scrolls its body three lines a notch, and back up to the first
// page pixel for pixel.
TEST_F(WinHelpTest, TheWheelScrollsTheBody) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  pumpWaiting();
  const Surface top = host.screen();
  const RECT client = viewerClientOnScreen();
  // The wheel event below carries no position, so the pointer has to rest over the viewer first.
  host.moveCursor(client.left + 100, client.top + 100);
  const auto turn = [&](int steps) {
    // Scheduled for the host's present time, so it is due at once.
    host.schedule(host.milliseconds(),
                  host::Event{.type = host::EventType::kWheel, .wheelSteps = steps});
    pumpWaiting();
    pumpWaiting();
  };
  // Counts the pixels that differ within the viewer's client area; the rest of the screen is
  // ignored.
  const auto changed = [&](const Surface& a, const Surface& b) {
    int count = 0;
    for (int y = client.top; y < client.bottom; ++y) {
      for (int x = client.left; x < client.right; ++x) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
  };
  turn(-1);
  const Surface oneNotch = host.screen();
  EXPECT_GT(changed(top, oneNotch), 1000) << "a notch towards the user scrolls down";
  turn(1);
  // Exactly 0: the way back must undo the whole scroll, not nearly all of it.
  EXPECT_EQ(changed(top, host.screen()), 0) << "a notch away from the user scrolls back";
  // Three lines by the keyboard show the page of one notch.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(PostMessage(winhelp::helpViewer(), WM_KEYDOWN, VK_DOWN, 0));
  pumpWaiting();
  EXPECT_EQ(changed(oneNotch, host.screen()), 0) << "a notch is three lines";
  // The body is three lines down here, and five notches ask for fifteen lines up, so the scroll
  // must stop at the first line.
  turn(5);
  EXPECT_EQ(changed(top, host.screen()), 0) << "no further than the top";
  EXPECT_TRUE(winhelp::helpViewer());
}

TEST_F(WinHelpTest, TheScrollBarScrollsOnAClick) {
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, 9000), TRUE);
  const Surface top = host.screen();
  const RECT client = viewerClientOnScreen();
  // The bar's down arrow: the body's bottom-right corner, above the button's strip.
  const POINT arrow{std::int16_t(client.right - 12 - 8),
                    std::int16_t(client.bottom - 12 - 23 - 12 - 8)};
  // The 8 in the point is about half the bar's width of 17. If the layout changes, this stops the
  // test before it clicks on blank page.
  ASSERT_NE(top.pixel(arrow.x, arrow.y) & 0xFFFFFF, kWhite) << "no scroll bar there";
  host.schedule(10, mouse(host::EventType::kMouseMove, arrow.x, arrow.y));
  host.schedule(20, mouse(host::EventType::kButtonDown, arrow.x, arrow.y));
  host.schedule(30, mouse(host::EventType::kButtonUp, arrow.x, arrow.y));
  MSG message;
  while (host.pendingEvents() > 0 && GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  pumpWaiting();
  // Leaves 40 columns at the right, more than the margin and the bar take (12 + 17), so the bar's
  // own redrawing does not count as movement.
  const RECT body{client.left, std::int16_t(client.top + 60), std::int16_t(client.right - 40),
                  std::int16_t(client.bottom - 50)};
  int moved = 0;
  for (int y = body.top; y < body.bottom; ++y) {
    for (int x = body.left; x < body.right; ++x) moved += top.pixel(x, y) != host.screen().pixel(x, y);
  }
  // A scroll moves whole lines of text, so far more than a few stray pixels must differ.
  EXPECT_GT(moved, 1000);
  EXPECT_TRUE(winhelp::helpViewer());
}

// The viewer over the layer's desktop as a PNG, for a person to look at:
// help_viewer_CONTEXT_WxH.png in $KAVRIN_SCREENSHOT_DIR, or beside this program when that is
// not set. On the small screen the password topic scrolls; on the larger one it nearly fits.
struct Shot {
  int width;
  int height;
  DWORD context;
};

void PrintTo(const Shot& s, std::ostream* out) {
  *out << s.context << " on " << s.width << "x" << s.height;
}

// Not built on WinHelpTest, whose screen has a fixed size; the test makes its own host and resets
// the layer itself.
class ViewerScreenshot : public testing::TestWithParam<Shot> {};

TEST_P(ViewerScreenshot, ShowsThePageOnTheDesktop) {
  const Shot shot = GetParam();
  host::HeadlessHost host(shot.width, shot.height);
  platform::resetLayer();
  platform::startLayer(host);
  ASSERT_EQ(WinHelp(nullptr, "control.hlp", HELP_CONTEXT, shot.context), TRUE);
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  const char* folder = std::getenv("KAVRIN_SCREENSHOT_DIR");
  const std::string name = "help_viewer_" + std::to_string(shot.context) + "_" +
                           std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
  // The program's folder is used only when the variable is unset. If it is set but empty, the name
  // alone remains and the file goes to the current folder.
  const fs::path path = fs::path(folder != nullptr ? folder : programFolder()) / name;
  ASSERT_TRUE(record::writeFile(path, record::encodePng(host.screen())));
  // The file is read back from disk, so the test also shows that what was written is a readable
  // image of the right width.
  std::optional<Surface> back;
  ASSERT_TRUE(record::readPng(path, back));
  ASSERT_EQ(back->width(), shot.width);
  const RECT client = user::clientRectOnScreen(winhelp::helpViewer());
  // One pixel inside the client corner lies in the page's margin, which is white whatever the text
  // is.
  EXPECT_EQ(back->pixel(client.left + 1, client.top + 1) & 0xFFFFFF, kWhite);
  // The layer lets go of the local host before that is destroyed.
  platform::resetLayer();
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerScreenshot,
                         testing::Values(Shot{640, 480, 9000}, Shot{1024, 768, 9000},
                                         Shot{640, 480, 1}));

}  // namespace
