// Help in the change-password dialog: its Help button and F1 open the help file at the
// password topic, a missing file shows the no-help message with an empty caption, and each
// ending of the dialog closes the help window that it started.
#include <memory>
#include <string>
#include <vector>

#include "common/dialog_ids.h"
#include "common/saver_texts.h"
#include "dialog_program.h"
#include "platform/kernel/strings.h"
#include "platform/winhelp/help_viewer.h"
#include "platform/user/user.h"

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
