// The module's four dialog templates as the dialog manager reads them: each dialog's style,
// place, size, caption and font, and each control's id, class, text, place, size and style, in
// template (tab) order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/resources.h"
#include "platform/user/dialog_template.h"
#include "platform/user/user.h"
#include "saver_program.h"

namespace {

using DialogTemplates = SaverProgram;

// One expected control. Ids are unique only within a dialog: 108 is the icon in 2001 and 2002 but
// the Password Protected check box in 2003. Places and sizes are in dialog units, as the template
// stores them, not pixels.
struct Control {
  // Held as an int so that -1, the id of controls nobody looks up, can be written plainly;
  // ExpectTemplate narrows it to a WORD, which makes it 65535.
  int id;
  const char* className;
  std::string text;
  std::int16_t x, y, cx, cy;
  DWORD style;  // beyond WS_CHILD and WS_VISIBLE, which every control has
};

// One expected dialog. The order of its controls matters, because ExpectTemplate pairs them with
// the parsed items by index.
struct Dialog {
  WORD resource;
  DWORD style;
  std::int16_t x, y, cx, cy;
  const char* caption;  // null: a placeholder the dialog replaces
  const char* face;
  std::vector<Control> controls;
};

// The style bits all four dialogs share. DS_SETFONT is what makes a template carry a point size
// and a face name, and ExpectTemplate checks both.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The four dialogs by resource number. Only 2003 adds WS_VISIBLE to the shared style; the others
// are created hidden until shown. Moving a row within a dialog changes the tab order the test
// demands.
std::vector<Dialog> Expected() {
  // Common to the three edits of 2000 and the single one of 2001, so a change here changes what is
  // expected of each of them.
  const DWORD password = WS_BORDER | WS_TABSTOP | ES_PASSWORD;
  return {
      {2000, kModal, 8, 16, 174, 79, "Change Password", "MS Sans Serif",
       {
           {100, "STATIC", "&Old Password:", 4, 3, 80, 14, SS_LEFT | WS_GROUP},
           {104, "EDIT", "", 84, 3, 80, 14, password},
           {101, "STATIC", "&New Password:", 4, 21, 80, 14, SS_LEFT | WS_GROUP},
           {105, "EDIT", "", 84, 21, 80, 14, password},
           {102, "STATIC", "&Retype New Password:", 4, 39, 80, 14, SS_LEFT | WS_GROUP},
           {106, "EDIT", "", 84, 39, 80, 14, password},
           {1, "BUTTON", "OK", 4, 59, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
           {109, "BUTTON", "&Help", 64, 59, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
           {2, "BUTTON", "Cancel", 124, 59, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
       }},
      {2001, kModal, 250, 175, 170, 96, nullptr, "MS Sans Serif",
       {
           {-1, "STATIC",
            "The screen saver you are using is password protected.  You must type in the screen "
            "saver password to turn off the screen saver.",
            31, 3, 140, 40, SS_LEFT | WS_GROUP},
           {103, "STATIC", "Password:", 31, 45, 40, 14, SS_LEFT | WS_GROUP},
           {107, "EDIT", "", 71, 45, 80, 14, password},
           {1, "BUTTON", "OK", 31, 66, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
           {2, "BUTTON", "Cancel", 111, 66, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
           {108, "STATIC", "", 3, 3, 32, 32, SS_ICON},
       }},
      {2002, kModal, 8, 16, 174, 79, nullptr, "MS Sans Serif",
       {
           {108, "STATIC", "", 3, 3, 0, 0, SS_ICON},
           {-1, "STATIC", "Incorrect password;\n\nCheck your screen saver password and try again.",
            40, 3, 130, 40, SS_LEFT | WS_GROUP},
           {1, "BUTTON", "OK", 70, 50, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
       }},
      {2003, kModal | WS_VISIBLE, 34, 32, 190, 135, "ORVELLA TM ORIGINAL SCREEN SAVER", "Helv",
       {
           {1002, "BUTTON", "WAVE(On/Off)", 5, 7, 67, 13, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
           {1, "BUTTON", "OK", 90, 5, 45, 16, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
           {2, "BUTTON", "Cancel", 140, 5, 45, 16, BS_PUSHBUTTON | WS_TABSTOP},
           {-1, "BUTTON", "Password Options", 5, 25, 179, 30, BS_GROUPBOX},
           {109, "BUTTON", "&Set Password...", 115, 34, 66, 16, BS_PUSHBUTTON | WS_TABSTOP},
           {108, "BUTTON", "&Password Protected", 9, 38, 78, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
           {1003, "STATIC", "", 5, 75, 180, 35, SS_LEFT | WS_GROUP},
           {1004, "STATIC", "", 5, 115, 180, 13, SS_LEFT | WS_GROUP},
       }},
  };
}

// Finds, loads and locks the resource, then parses its bytes. No value comes back when there are
// no bytes to read or when the parser rejects them.
std::optional<user::DialogTemplate> ReadTemplate(HINSTANCE instance, WORD id) {
  const HRSRC resource = FindResource(instance, MAKEINTRESOURCE(id), RT_DIALOG);
  const HGLOBAL loaded = LoadResource(instance, resource);
  const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
  if (bytes == nullptr) return std::nullopt;
  // The parse runs while the resource is still locked, and the resource's size tells the parser
  // where the bytes end.
  auto parsed = user::parseDialogTemplate({bytes, std::size_t(SizeofResource(instance, resource))});
  GlobalUnlock(loaded);
  FreeResource(loaded);
  return parsed;
}

// An ASSERT that fails here leaves this function only, so the caller goes on to the next dialog
// and still reports its differences.
void ExpectTemplate(HINSTANCE instance, const Dialog& expected) {
  const auto parsed = ReadTemplate(instance, expected.resource);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->style, expected.style);
  EXPECT_EQ(parsed->x, expected.x);
  EXPECT_EQ(parsed->y, expected.y);
  EXPECT_EQ(parsed->cx, expected.cx);
  EXPECT_EQ(parsed->cy, expected.cy);
  EXPECT_TRUE(parsed->menu.empty());
  EXPECT_TRUE(parsed->className.empty());
  // The two dialogs listed with a null caption, 2001 and 2002, have their template caption left
  // unchecked.
  if (expected.caption != nullptr) {
    EXPECT_EQ(parsed->caption, expected.caption);
  }
  EXPECT_EQ(parsed->pointSize, std::optional<WORD>(8));
  EXPECT_EQ(parsed->faceName, expected.face);
  // The counts must agree before the loop, which indexes the parsed items by the expected
  // position.
  ASSERT_EQ(parsed->items.size(), expected.controls.size());
  for (std::size_t i = 0; i < expected.controls.size(); ++i) {
    const Control& want = expected.controls[i];
    const user::DialogItemTemplate& got = parsed->items[i];
    // Names the control's id in each failure below; two controls of -1 in one dialog would look
    // alike, but no dialog here has them.
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.id, WORD(want.id));
    EXPECT_EQ(got.className, want.className);
    // The notices are the project's own; every other text is as given.
    if (want.id != 1003 && want.id != 1004) {
      EXPECT_EQ(got.text.text, want.text);
    }
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
    // The full style must match, so an extra bit fails as surely as a missing one. The OK button
    // of 2000, for example, must be exactly WS_CHILD, WS_VISIBLE, BS_DEFPUSHBUTTON and WS_TABSTOP.
    EXPECT_EQ(got.style, WS_CHILD | WS_VISIBLE | want.style);
    EXPECT_TRUE(got.creationData.empty());
  }
}

TEST_F(DialogTemplates, AreTheModulesDialogResources) {
  runInside([](HINSTANCE instance, HINSTANCE) {
    for (const Dialog& expected : Expected()) {
      SCOPED_TRACE(expected.resource);
      ExpectTemplate(instance, expected);
    }
    return 0;
  });
  // Compares the kernel objects left at exit with a default-constructed count, which catches a
  // resource ReadTemplate failed to give back.
  EXPECT_EQ(liveAtExit.kernel, kernel::LiveObjects{});
}

// The notices name the project, its copyright holders and its licence.
TEST_F(DialogTemplates, TheNoticesAreTheProjectsOwn) {
  runInside([](HINSTANCE instance, HINSTANCE) {
    const auto parsed = ReadTemplate(instance, 2003);
    // An EXPECT and a plain return, because ASSERT_TRUE returns without a value and this lambda
    // has to return an int.
    EXPECT_TRUE(parsed.has_value());
    if (!parsed) return 0;
    std::string notices;
    for (const user::DialogItemTemplate& item : parsed->items) {
      // Both notices are joined before searching, so the test does not depend on which of the two
      // controls holds which phrase. ExpectTemplate skips the text of these same two ids.
      if (item.id == 1003 || item.id == 1004) notices += item.text.text + "\n";
    }
    EXPECT_NE(notices.find("KAVRIN"), std::string::npos);
    EXPECT_NE(notices.find("Copyright (c) 2026 The KAVRIN developers"), std::string::npos);
    EXPECT_NE(notices.find("MIT licence"), std::string::npos);
    return 0;
  });
}

}  // namespace
