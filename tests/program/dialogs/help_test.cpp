// Help in the change-password dialog: its Help button and F1 open the help file at the
// password topic, a missing file shows the no-help message with an empty caption, each ending
// of the dialog closes the help window that it started, what the help window covered shows
// again when it closes, and a press on the dialog under it activates the dialog.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/dialog_ids.h"
#include "common/saver_texts.h"
#include "dialog_program.h"
#include "platform/kernel/strings.h"
#include "platform/winhelp/help_viewer.h"
#include "platform/user/user.h"
#include "platform/user/screen.h"
#include "platform/user/user_state.h"

namespace {

using screen_view::Control;
using user_input::Click;
using user_input::Press;
using user_input::Type;

class Help : public DialogProgram {
 protected:
  // Opens the change-password dialog from the configuration and remembers it.
  void openChangePassword() {
    driver().then("Set Password", [] { return bool(ConfigurationUp()); },
                  [] { return Click(Control(ConfigurationUp(), kIdSetPasswordButton)); });
    driver().then("the change-password dialog", [this] { return bool(*dialog = ChangePasswordUp()); },
                  [] { return std::vector<host::Event>{}; });
  }
  void closeConfiguration() {
    driver().then("back in the configuration", [] { return bool(ConfigurationUp()); },
                  [] { return Press(VK_ESCAPE); });
  }
  std::shared_ptr<HWND> dialog = std::make_shared<HWND>();
};

struct HelpCase {
  const char* name;
  std::function<std::vector<host::Event>(HWND dialog)> ask;
  std::function<void(HWND dialog)> end;
};

TEST_F(Help, TheHelpButtonAndF1OpenTheHelpWhichEachEndingCloses) {
  const std::vector<HelpCase> cases = {
      {"the Help button, then Cancel",
       [](HWND dialog) { return Click(Control(dialog, kIdHelpButton)); },
       [](HWND dialog) { PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); }},
      {"F1, then Cancel", [](HWND) { return Press(VK_F1); },
       [](HWND dialog) { PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); }},
      {"F1, then a new password and OK", [](HWND) { return Press(VK_F1); },
       [](HWND dialog) {
         SetDlgItemText(dialog, kIdNewPassword, "Kavrin7");
         SetDlgItemText(dialog, kIdRetypePassword, "Kavrin7");
         PostMessage(dialog, WM_COMMAND, IDOK, 0);
       }},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.name);
    freshRun();
    writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
    openChangePassword();
    driver().then("ask for help", [this] { return bool(ChangePasswordUp()); },
                  [this, &c] { return c.ask(*dialog); });
    driver().then("the help window is up", [] { return bool(winhelp::helpViewer()); }, [this, &c] {
      EXPECT_TRUE(IsWindow(*dialog)) << "the dialog stays open";
      c.end(*dialog);
      return std::vector<host::Event>{};
    });
    driver().then("the dialog ended", [this] { return !IsWindow(*dialog); }, [] {
      EXPECT_FALSE(winhelp::helpViewer()) << "HELP_QUIT closed it";
      return std::vector<host::Event>{};
    });
    closeConfiguration();
    EXPECT_EQ(runScript("/c"), 1);
    expectNothingLive(false);
  }
}

// Every visible window has painted what it was asked to: the screen shows the windows whole.
bool AllPainted() {
  const HandleTable<user::Window>& windows = user::state().windows;
  for (std::uint16_t handle = windows.nextLive(0); handle != 0; handle = windows.nextLive(handle)) {
    if (windows.find(handle)->invalid && IsWindowVisible(HWND(handle))) return false;
  }
  return true;
}

// The pixels of the screen that differ between two pictures of it.
std::size_t PixelsThatDiffer(const Surface& before, const Surface& after) {
  std::size_t differ = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) differ += before.row32(y)[x] != after.row32(y)[x];
  }
  return differ;
}

// The help window over both dialogs, closed by its Escape or Alt+F4: what it covered shows
// again as it was, the dialogs' own pixels, without any input.
TEST_F(Help, WhatTheHelpWindowCoveredShowsAgainWhenItCloses) {
  const std::vector<std::pair<const char*, std::function<std::vector<host::Event>()>>> closings = {
      {"Escape in the help window", [] { return Press(VK_ESCAPE); }},
      {"Alt+F4 in the help window",
       [] { return std::vector<host::Event>{host::Event{.type = host::EventType::kKeyDown,
                                                        .virtualKey = VK_F4, .altDown = true},
                                            host::Event{.type = host::EventType::kKeyUp,
                                                        .virtualKey = VK_F4, .altDown = true}}; }},
  };
  for (const auto& [name, close] : closings) {
    SCOPED_TRACE(name);
    freshRun();
    writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
    openChangePassword();
    auto before = std::make_shared<std::optional<Surface>>();
    driver().then("Help", [] { return ChangePasswordUp() && AllPainted(); }, [this, before] {
      *before = screen().screen();
      return Click(Control(*dialog, kIdHelpButton));
    });
    driver().then("the help window is up", [] { return bool(winhelp::helpViewer()); },
                  [this, before, &close] {
                    EXPECT_GT(PixelsThatDiffer(**before, screen().screen()), 1000u)
                        << "the help window shows over the dialogs";
                    return close();
                  });
    driver().then("the help window closed", [] { return ChangePasswordUp() && AllPainted(); },
                  [this, before] {
                    EXPECT_FALSE(winhelp::helpViewer());
                    const Surface shown = screen().screen();
                    user::damageWholeScreen();
                    user::presentScreen();
                    EXPECT_EQ(PixelsThatDiffer(shown, screen().screen()), 0u)
                        << "the screen shows what its windows hold";
                    // Only the focus moved, to the Help button that was clicked.
                    EXPECT_LT(PixelsThatDiffer(**before, shown), 1000u)
                        << "what the help window covered";
                    return Press(VK_ESCAPE);
                  });
    closeConfiguration();
    EXPECT_EQ(runScript("/c"), 1);
    expectNothingLive(false);
  }
}

// While the help window is up over it, a press on the change-password dialog's caption (which
// the desktop's host keeps for a drag) makes the dialog the active window: Escape then goes to
// it, and its Cancel closes the help it started.
TEST_F(Help, APressOnTheDialogUnderTheHelpWindowActivatesIt) {
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
  openChangePassword();
  driver().then("Help", [] { return bool(ChangePasswordUp()); },
                [this] { return Click(Control(*dialog, kIdHelpButton)); });
  driver().then("press on the dialog's caption", [] { return bool(winhelp::helpViewer()); },
                [this] {
                  EXPECT_TRUE(screen_view::Active() == winhelp::helpViewer());
                  return std::vector<host::Event>{host::Event{
                      .type = host::EventType::kWindowPressed, .window = dialog->value}};
                });
  driver().then("the dialog is active", [] { return bool(ChangePasswordUp()); }, [this] {
    EXPECT_TRUE(winhelp::helpViewer()) << "the help window stays open behind it";
    EXPECT_TRUE(user::state().zOrder.back() == *dialog) << "it came to the top";
    return Press(VK_ESCAPE);
  });
  driver().then("Escape cancelled the dialog", [this] { return !IsWindow(*dialog); }, [] {
    EXPECT_FALSE(winhelp::helpViewer());
    return std::vector<host::Event>{};
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  expectNothingLive(false);
}

// Help that cannot start (here the help file named by the texts is not there) shows the
// no-help message: empty caption, OK only; the dialog goes on.
TEST_F(Help, HelpThatCannotStartShowsTheNoHelpMessage) {
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
  openChangePassword();
  driver().then("Help with no help file", [] { return bool(ChangePasswordUp()); }, [this] {
    lstrcpy(gTexts.helpFileName, "absent.hlp");
    return Click(Control(*dialog, kIdHelpButton));
  });
  driver().then("the no-help message", [this] { return bool(MessageBoxOver(*dialog)); }, [this] {
    const HWND box = MessageBoxOver(*dialog);
    EXPECT_EQ(screen_view::Caption(box), "");
    EXPECT_TRUE(GetDlgItem(box, IDOK));
    EXPECT_FALSE(GetDlgItem(box, IDCANCEL));
    EXPECT_FALSE(winhelp::helpViewer());
    return Press(VK_RETURN);
  });
  driver().then("the dialog goes on", [] { return bool(ChangePasswordUp()); }, [this] {
    return Click(Control(*dialog, kIdNewPassword)) + Type("Kavrin7") + Press(VK_TAB) +
           Type("Kavrin7") + Press(VK_RETURN);
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_NE(iniText().find("Password=" + Encoded("Kavrin7")), std::string::npos);
  expectNothingLive(false);
}

}  // namespace
