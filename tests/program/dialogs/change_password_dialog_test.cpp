// The change-password dialog, opened from the configuration dialog: set mode when no password
// is stored, change mode when one is, each refusal with its message box, the encoded password
// written at once, the 20-character fields, and the focus back on Set Password afterwards.
#include <string>
#include <vector>

#include "common/dialog_ids.h"
#include "common/saver_texts.h"
#include "dialog_program.h"
#include "platform/user/user.h"

namespace {

using screen_view::Control;
using screen_view::Enabled;
using user_input::Click;
using user_input::Press;
using user_input::Type;

std::vector<host::Event> Nothing() { return {}; }

const std::string kProtected = "[ScreenSaver.KAVRIN]\nPWProtected=1\n";

std::string FieldText(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

WORD DefaultId(HWND dialog) { return LOWORD(DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0))); }

class ChangePasswordFlow : public DialogProgram {
 protected:
  // Opens the change-password dialog from the configuration dialog's Set Password button.
  void open(const std::string& name) {
    driver().then(
        name, [] { return ConfigurationUp() && Enabled(ConfigurationUp(), kIdSetPasswordButton); },
        [] { return Click(Control(ConfigurationUp(), kIdSetPasswordButton)); });
  }
  // In the change-password dialog once it is up.
  void inDialog(const std::string& name, DialogDriver::Act act) {
    driver().then(name, [] { return bool(ChangePasswordUp()); }, std::move(act));
  }
  // Back in the configuration dialog: the focus is on Set Password; then Cancel.
  void closeConfiguration() {
    driver().then("back in the configuration", [] { return bool(ConfigurationUp()); }, [] {
      EXPECT_TRUE(GetFocus() == Control(ConfigurationUp(), kIdSetPasswordButton));
      return Press(VK_ESCAPE);
    });
  }
  // A message box over the change-password dialog, captioned "Change Password" with one OK
  // button, then Enter. Which refusal it was shows in the fields it clears.
  void refused(const std::string& name) {
    driver().then(name, [] { return bool(BoxOverChangePassword()); }, [] {
      const HWND box = BoxOverChangePassword();
      EXPECT_EQ(screen_view::Caption(box), "Change Password");
      EXPECT_TRUE(GetDlgItem(box, IDOK));
      EXPECT_FALSE(GetDlgItem(box, IDCANCEL));
      return Press(VK_RETURN);
    });
  }
  static HWND BoxOverChangePassword() {
    const HWND box = screen_view::Active();
    const HWND owner = screen_view::Owner(box);
    return owner && GetDlgItem(owner, kIdRetypePassword) ? box : HWND();
  }
};

TEST_F(ChangePasswordFlow, SetModeStartsInTheNewFieldWithCancelAsDefault) {
  writeIni(kProtected);
  open("Set Password");
  inDialog("set mode", [] {
    const HWND dialog = ChangePasswordUp();
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_FALSE(Enabled(dialog, kIdOldPassword));
    EXPECT_FALSE(Enabled(dialog, kIdOldLabel));
    EXPECT_TRUE(Enabled(dialog, kIdNewPassword));
    EXPECT_TRUE(Enabled(dialog, kIdRetypePassword));
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultId(dialog), IDCANCEL);
    EXPECT_TRUE(GetFocus() == Control(dialog, kIdNewPassword));
    return Type("a");
  });
  inDialog("one character", [] {
    const HWND dialog = ChangePasswordUp();
    EXPECT_TRUE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultId(dialog), IDOK);
    return Press(VK_BACK);
  });
  inDialog("deleted again", [] {
    const HWND dialog = ChangePasswordUp();
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultId(dialog), IDCANCEL);
    return Press(VK_RETURN);  // presses Cancel
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), kProtected);
  expectNothingLive(false);
}

// Back on Set Password, the focus moves on to the protection box: Enter there is OK, not Set
// Password again.
TEST_F(ChangePasswordFlow, AfterwardsEnterOnTheProtectionBoxIsOk) {
  writeIni(kProtected);
  open("Set Password");
  inDialog("cancel it", [] { return Press(VK_ESCAPE); });
  driver().then("Tab to the box and Enter", [] { return bool(ConfigurationUp()); }, [] {
    EXPECT_TRUE(GetFocus() == Control(ConfigurationUp(), kIdSetPasswordButton));
    return Press(VK_TAB) + Press(VK_RETURN);
  });
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), kProtected + "WAVE=1\n");
  expectNothingLive(false);
}

// The new password typed twice, the second time in other letters' case, is stored encoded from
// the upper-cased text, and stays stored when the configuration is then cancelled.
TEST_F(ChangePasswordFlow, SetModeStoresTheEncodedPasswordAtOnce) {
  writeIni(kProtected);
  open("Set Password");
  inDialog("type twice", [] {
    return Type("Kavrin7") + Press(VK_TAB) + Type("kAVRIN7") + Press(VK_RETURN);
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), kProtected + "\n[ScreenSaver]\nPassword=" + Encoded("KAVRIN7") + "\n");
  expectNothingLive(false);
}

TEST_F(ChangePasswordFlow, DifferentNewPasswordsAreRefused) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"abc", "abd"},
      {"abc", ""},
      {"abc", "abcd"},
  };
  for (const auto& [typed, retyped] : cases) {
    SCOPED_TRACE(std::string(typed) + " / " + retyped);
    freshRun();
    writeIni(kProtected);
    open("Set Password");
    inDialog("type", [typed = typed, retyped = retyped] {
      return Type(typed) + Press(VK_TAB) + Type(retyped) + Press(VK_RETURN);
    });
    refused("mismatch");
    inDialog("fields cleared", [] {
      const HWND dialog = ChangePasswordUp();
      EXPECT_EQ(FieldText(dialog, kIdNewPassword), "");
      EXPECT_EQ(FieldText(dialog, kIdRetypePassword), "");
      EXPECT_TRUE(GetFocus() == Control(dialog, kIdNewPassword));
      return Press(VK_ESCAPE);
    });
    closeConfiguration();
    EXPECT_EQ(runScript("/c"), 1);
    EXPECT_EQ(iniText(), kProtected);
    expectNothingLive(false);
  }
}

TEST_F(ChangePasswordFlow, ChangeModeOpensTheNewFieldsOnlyWhileTheOldOneHasText) {
  protectWith("Kavrin7");
  const std::string before = iniText();
  open("Set Password");
  inDialog("change mode", [] {
    const HWND dialog = ChangePasswordUp();
    EXPECT_TRUE(IsWindowVisible(dialog));
    for (int id : {kIdNewPassword, kIdNewLabel, kIdRetypePassword, kIdRetypeLabel}) {
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    }
    EXPECT_TRUE(Enabled(dialog, kIdOldPassword));
    EXPECT_TRUE(Enabled(dialog, IDOK));
    EXPECT_EQ(DefaultId(dialog), IDOK);
    EXPECT_TRUE(GetFocus() == Control(dialog, kIdOldPassword));
    return Type("x");
  });
  inDialog("old field filled", [] {
    const HWND dialog = ChangePasswordUp();
    for (int id : {kIdNewPassword, kIdNewLabel, kIdRetypePassword, kIdRetypeLabel}) {
      EXPECT_TRUE(Enabled(dialog, id)) << id;
    }
    return Press(VK_BACK);
  });
  inDialog("old field emptied", [] {
    const HWND dialog = ChangePasswordUp();
    for (int id : {kIdNewPassword, kIdNewLabel, kIdRetypePassword, kIdRetypeLabel}) {
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    }
    return Click(Control(dialog, IDCANCEL));
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), before);
  expectNothingLive(false);
}

// A wrong old password, the empty one included, clears all three fields and may be tried again
// any number of times; the stored password is unchanged until the right one is given.
TEST_F(ChangePasswordFlow, AWrongOldPasswordIsRefusedAndMayBeRetried) {
  protectWith("Kavrin7");
  open("Set Password");
  for (const char* old : {"nope", ""}) {
    inDialog(std::string("old ") + old, [old] {
      // The new fields open only once the old one has text.
      if (*old == '\0') return Press(VK_RETURN);
      return Type(old) + Press(VK_TAB) + Type("new1") + Press(VK_TAB) + Type("new1") +
             Press(VK_RETURN);
    });
    refused(std::string("wrong old ") + old);
    inDialog("all cleared", [] {
      const HWND dialog = ChangePasswordUp();
      for (int id : {kIdOldPassword, kIdNewPassword, kIdRetypePassword}) {
        EXPECT_EQ(FieldText(dialog, id), "") << id;
      }
      EXPECT_TRUE(GetFocus() == Control(dialog, kIdOldPassword));
      return Nothing();
    });
  }
  inDialog("right old password in other case", [] {
    return Type("KAVRIN7") + Press(VK_TAB) + Type("Fresh1") + Press(VK_TAB) + Type("fresh1") +
           Press(VK_RETURN);
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), kProtected + "[ScreenSaver]\nPassword=" + Encoded("FRESH1") + "\n");
  expectNothingLive(false);
}

// The right old password with both new fields empty stores the empty password; the dialog then
// opens in set mode.
TEST_F(ChangePasswordFlow, AnEmptyNewPasswordTakesThePasswordAway) {
  protectWith("Kavrin7");
  open("Set Password");
  inDialog("empty new password", [] { return Type("kavrin7") + Press(VK_RETURN); });
  open("Set Password again");
  inDialog("set mode now", [] {
    const HWND dialog = ChangePasswordUp();
    EXPECT_FALSE(Enabled(dialog, kIdOldPassword));
    EXPECT_TRUE(GetFocus() == Control(dialog, kIdNewPassword));
    return Press(VK_ESCAPE);
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(), kProtected + "[ScreenSaver]\nPassword=\n");
  expectNothingLive(false);
}

TEST_F(ChangePasswordFlow, EachFieldTakesTwentyCharacters) {
  protectWith("abcdefghijklmnopqrst");
  const std::string typed = "abcdefghijklmnopqrstuvwxy";
  open("Set Password");
  inDialog("25 characters in each field", [&] {
    return Type(typed) + Press(VK_TAB) + Type(typed) + Press(VK_TAB) + Type(typed);
  });
  inDialog("each holds 20", [&] {
    const HWND dialog = ChangePasswordUp();
    for (int id : {kIdOldPassword, kIdNewPassword, kIdRetypePassword}) {
      EXPECT_EQ(FieldText(dialog, id), typed.substr(0, 20)) << id;
    }
    return Press(VK_RETURN);
  });
  closeConfiguration();
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_EQ(iniText(),
            kProtected + "[ScreenSaver]\nPassword=" + Encoded("abcdefghijklmnopqrst") + "\n");
  expectNothingLive(false);
}

}  // namespace
