// The configuration dialog: it opens with the stored settings, OK writes both keys (protection
// first) and keeps every other byte of control.ini, Cancel writes nothing, Set Password is
// usable exactly while protection is marked, and F1 shows the placeholder help message.
#include <string>
#include <vector>

#include "common/dialog_ids.h"
#include "dialog_program.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"

namespace {

using screen_view::Checked;
using screen_view::Control;
using screen_view::Enabled;
using user_input::Click;
using user_input::Press;
using Configuration = DialogProgram;

// For a step that only checks: with no events to send, the driver tries the next step within the
// same wait.
std::vector<host::Event> Nothing() { return {}; }

// One stored file and what the dialog must show for it. The ini text serves twice, as the file
// written before the run and as the text expected after Cancel.
struct Opening {
  const char* name;
  std::string ini;  // empty: no control.ini
  bool wave;
  bool protection;
};

TEST_F(Configuration, OpensWithTheStoredSettingsAndCancelWritesNothing) {
  // The first row fixes the defaults, sound on and protection off. The third spells section and
  // keys in lower case and ends its lines in CR LF, so names must match in either case and the CR
  // must not spoil a value.
  const Opening cases[] = {
      {"no control.ini", "", true, false},
      {"sound off, protected", "[ScreenSaver.KAVRIN]\nWAVE=0\nPWProtected=1\n", false, true},
      {"sound on, not protected", "[screensaver.kavrin]\r\nwave=1\r\npwprotected=0\r\n", true,
       false},
  };
  for (const Opening& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    if (!c.ini.empty()) writeIni(c.ini);
    // The step holds c by reference, so runScript has to play it before this iteration ends.
    driver().then("opened", [] { return bool(ConfigurationUp()); }, [&] {
      const HWND dialog = ConfigurationUp();
      EXPECT_EQ(Checked(dialog, kIdWaveBox), c.wave);
      EXPECT_EQ(Checked(dialog, kIdProtectedBox), c.protection);
      EXPECT_EQ(Enabled(dialog, kIdSetPasswordButton), c.protection);
      EXPECT_EQ(screen_view::Caption(dialog), "ORVELLA TM ORIGINAL SCREEN SAVER");
      // Both boxes changed, then Cancel.
      return Click(Control(dialog, kIdWaveBox)) + Click(Control(dialog, kIdProtectedBox)) +
             Click(Control(dialog, IDCANCEL));
    });
    EXPECT_EQ(runScript("/c"), 1);
    EXPECT_EQ(iniText(), c.ini);
    // The text alone can't tell a missing file from an empty one: the first row expects "" from
    // iniText as well as no file on disk.
    EXPECT_EQ(std::filesystem::exists(folder / "kavrin" / "control.ini"), !c.ini.empty());
    expectNothingLive(false);
  }
}

TEST_F(Configuration, SetPasswordIsUsableExactlyWhileProtectionIsMarked) {
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=0\n");
  const std::string before = iniText();
  for (int click = 1; click <= 4; ++click) {
    driver().then("click " + std::to_string(click), [] { return bool(ConfigurationUp()); },
                  [] { return Click(Control(ConfigurationUp(), kIdProtectedBox)); });
    // The check needs a step of its own, because a step's events are delivered only after its act
    // has returned. The click above is therefore handled before this one looks.
    driver().then("after click " + std::to_string(click), [] { return bool(ConfigurationUp()); },
                  [click] {
                    const HWND dialog = ConfigurationUp();
                    // Protection starts at 0, so odd clicks mark the box: click 1 gives 1 % 2 ==
                    // 1, marked, and click 4 gives 0, unmarked. The Space below relies on this
                    // even count, as it must find the box unmarked to mark it.
                    const bool marked = click % 2 == 1;
                    EXPECT_EQ(Checked(dialog, kIdProtectedBox), marked) << click;
                    EXPECT_EQ(Enabled(dialog, kIdSetPasswordButton), marked) << click;
                    return Nothing();
                  });
  }
  // The keyboard too: Space on the focused box.
  driver().then("Space on the box", [] { return bool(ConfigurationUp()); }, [] {
    SetFocus(Control(ConfigurationUp(), kIdProtectedBox));
    return Press(VK_SPACE);
  });
  driver().then("after Space", [] { return bool(ConfigurationUp()); }, [this, before] {
    const HWND dialog = ConfigurationUp();
    EXPECT_TRUE(Checked(dialog, kIdProtectedBox));
    EXPECT_TRUE(Enabled(dialog, kIdSetPasswordButton));
    EXPECT_EQ(iniText(), before) << "nothing is written before OK";
    return Press(VK_ESCAPE);
  });
  // The letter without its slash must open the same dialog; otherwise the steps would never become
  // ready.
  EXPECT_EQ(runScript("c"), 1);
  EXPECT_EQ(iniText(), before);
  expectNothingLive(false);
}

// A file, the boxes to click before OK, and the exact bytes expected afterwards. An empty before
// text means that no control.ini is written.
struct Storing {
  const char* name;
  std::string before;
  bool clickProtection;
  bool clickWave;
  std::string after;
};

TEST_F(Configuration, OkWritesBothKeysProtectionFirstAndKeepsTheRestOfTheFile) {
  // Has no private section, and its [ScreenSaver] differs from [ScreenSaver.KAVRIN] only by the
  // suffix, so a match on the beginning of the name would put the keys in the wrong place.
  const std::string others =
      "; the desktop's settings\n[Desktop]\nWallpaper = tiles.bmp\n\n[ScreenSaver]\n"
      "Password=kiC\n";
  // Each row fixes a place for the keys. A missing section goes to the end after a blank line; a
  // missing key goes after the section's last entry, before the blank line that ends it; a key
  // already there keeps its line, its spacing and its CR LF. In the second row both defaults are
  // flipped, so protection 0 becomes 1 and sound 1 becomes 0.
  const std::vector<Storing> cases = {
      {"no control.ini, nothing changed", "", false, false,
       "[ScreenSaver.KAVRIN]\nPWProtected=0\nWAVE=1\n"},
      {"no private section, both changed", others, true, true,
       others + "\n[ScreenSaver.KAVRIN]\nPWProtected=1\nWAVE=0\n"},
      {"a private section with a comment",
       "[ScreenSaver.KAVRIN]\n; the fighters' sounds\nWAVE = 0\n\n[Other]\nx=1\n", true, false,
       "[ScreenSaver.KAVRIN]\n; the fighters' sounds\nWAVE = 0\nPWProtected=1\n\n[Other]\nx=1\n"},
      {"both keys present, lines end in CR LF",
       "; kept\r\n[ScreenSaver.KAVRIN]\r\nPWProtected=1\r\nWAVE=1\r\nExtra=7\r\n", true, true,
       "; kept\r\n[ScreenSaver.KAVRIN]\r\nPWProtected=0\r\nWAVE=0\r\nExtra=7\r\n"},
  };
  for (const Storing& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    if (!c.before.empty()) writeIni(c.before);
    driver().then("change and OK", [] { return bool(ConfigurationUp()); }, [&] {
      const HWND dialog = ConfigurationUp();
      // OK has to come last, since it closes the dialog that the other clicks need. With neither
      // flag set, OK is the only click and the stored or default values are written back.
      std::vector<host::Event> input;
      if (c.clickProtection) input = input + Click(Control(dialog, kIdProtectedBox));
      if (c.clickWave) input = input + Click(Control(dialog, kIdWaveBox));
      return input + Click(Control(dialog, IDOK));
    });
    EXPECT_EQ(runScript("/c"), 1);
    EXPECT_EQ(iniText(), c.after);
    expectNothingLive(false);
  }
}

TEST_F(Configuration, EnterIsOkAndEscapeIsCancel) {
  // PWProtected is left out on purpose: OK adds it even when no box was touched, so the added line
  // shows that Enter was OK, and its absence further down shows that Escape was Cancel.
  writeIni("[ScreenSaver.KAVRIN]\nWAVE=1\n");
  driver().then("Enter", [] { return bool(ConfigurationUp()); }, [] { return Press(VK_RETURN); });
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), "[ScreenSaver.KAVRIN]\nWAVE=1\nPWProtected=0\n");

  freshRun();
  // Written anew, because the first run has added a line to the file.
  writeIni("[ScreenSaver.KAVRIN]\nWAVE=1\n");
  driver().then("Escape", [] { return bool(ConfigurationUp()); }, [] { return Press(VK_ESCAPE); });
  EXPECT_EQ(runScript("/x"), 1);
  EXPECT_EQ(iniText(), "[ScreenSaver.KAVRIN]\nWAVE=1\n");
  expectNothingLive(false);
}

// The system menu on the screen, if one is up.
HWND SystemMenuUp() {
  // Returns the first visible window of the system's menu class in z-order. A handle that no
  // longer resolves to a window is skipped, and the null result keeps the waiting step from being
  // ready.
  for (HWND window : user::state().zOrder) {
    const user::Window* w = user::find(window);
    if (w != nullptr && w->className == "#32768" && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Alt+Space opens the dialog's system menu, whose Close is Cancel: nothing is written.
TEST_F(Configuration, ItsSystemMenuCloseIsCancel) {
  writeIni("[ScreenSaver.KAVRIN]\nWAVE=1\n");
  driver().then("Alt+Space", [] { return bool(ConfigurationUp()); }, [] {
    // Built by hand because Press can set only the Shift state. Alt is held from before Space goes
    // down until after it comes up, and only the last event, Alt's own release, has altDown off.
    return std::vector<host::Event>{
        host::Event{.type = host::EventType::kKeyDown, .virtualKey = VK_MENU, .altDown = true},
        host::Event{.type = host::EventType::kKeyDown, .virtualKey = VK_SPACE, .altDown = true},
        host::Event{.type = host::EventType::kKeyUp, .virtualKey = VK_SPACE, .altDown = true},
        host::Event{.type = host::EventType::kKeyUp, .virtualKey = VK_MENU}};
  });
  driver().then("the menu is up: its Close", [] { return bool(SystemMenuUp()); }, [] {
    // A text event, as Type makes them: the menu chooses the item by its letter.
    host::Event c{.type = host::EventType::kText};
    c.text[0] = 'c';
    return std::vector<host::Event>{c};
  });
  EXPECT_EQ(runScript("/c"), 1);
  // OK would have added PWProtected=0, so the unchanged text tells Close from OK.
  EXPECT_EQ(iniText(), "[ScreenSaver.KAVRIN]\nWAVE=1\n");
  expectNothingLive(false);
}

// The focus passes over Cancel on its way to the box: once it rests on the box, Enter is OK
// again and both keys are written.
TEST_F(Configuration, EnterIsOkAfterTheFocusPassedOverCancel) {
  driver().then("Tab to the box, mark it, Enter", [] { return bool(ConfigurationUp()); }, [] {
    return Press(VK_TAB) + Press(VK_TAB) + Press(VK_TAB) + Press(VK_SPACE) + Press(VK_RETURN);
  });
  EXPECT_EQ(runScript("/c"), 1);
  // No file was written beforehand: PWProtected=1 comes from the Space and WAVE=1 is the default.
  // Had Enter still pressed Cancel, the text would be empty.
  EXPECT_EQ(iniText(), "[ScreenSaver.KAVRIN]\nPWProtected=1\nWAVE=1\n");
  expectNothingLive(false);
}

// F1 on a control posts the help message to the dialog, which shows its placeholder: an empty
// caption and one OK button. F1 inside that box is the box's own.
TEST_F(Configuration, F1ShowsThePlaceholderHelpMessage) {
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
  // Set by the first step's ready test, which assigns rather than compares. Steps run in order, so
  // the later ones find it filled in; they hold it by reference, so it must outlive runScript.
  HWND dialog;
  std::size_t windows = 0;
  driver().then("F1 on the protection box", [&] { return bool(dialog = ConfigurationUp()); },
                [&] {
                  SetFocus(Control(dialog, kIdProtectedBox));
                  return Press(VK_F1);
                });
  driver().then("the placeholder", [&] { return bool(MessageBoxOver(dialog)); }, [&] {
    const HWND box = MessageBoxOver(dialog);
    EXPECT_EQ(screen_view::Caption(box), "");
    EXPECT_TRUE(GetDlgItem(box, IDOK));
    EXPECT_FALSE(GetDlgItem(box, IDCANCEL));
    // Counted while the box is already up, so that one more window opened by the F1 below changes
    // the count.
    windows = user::liveObjects().windows;
    return Press(VK_F1);
  });
  // Its condition holds even before F1 is sent, but the driver looks at a step only once the
  // earlier input is used up and the message queue is empty.
  driver().then("F1 in the box opens nothing", [&] { return bool(MessageBoxOver(dialog)); }, [&] {
    EXPECT_EQ(user::liveObjects().windows, windows);
    return Press(VK_RETURN);
  });
  driver().then("the dialog stays", [] { return bool(ConfigurationUp()); },
                [] { return Press(VK_ESCAPE); });
  EXPECT_EQ(runScript("/c"), 1);
  expectNothingLive(false);
}

}  // namespace
