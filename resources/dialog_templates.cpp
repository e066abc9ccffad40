/*
 * Builds the four dialog templates in memory and hands them out as RT_DIALOG resources. Each
 * template function chains control calls on a builder and takes the finished bytes. Templates
 * keeps those bytes in a static list, and SaverDialogResources makes an entry for each. The order
 * of the control calls matters, since a dialog's Tab order and its mnemonics follow the order of
 * its controls.
 */
#include "resources/dialog_templates.h"

#include "common/dialog_ids.h"
#include "platform/user/user.h"

namespace {

using user::DialogClass;
using user::DialogTemplateBuilder;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The builder adds DS_SETFONT with the font.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// WS_GROUP starts a new group at each label, so a run of controls that the arrow keys move through
// ends there.
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kPasswordField = kChild | WS_BORDER | WS_TABSTOP | ES_PASSWORD;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
// Differs from kDefaultButton only in the push style; a dialog should have one default button, the
// one that Enter presses.
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr WORD kNoId = 0xFFFF;  // -1: a control that nothing looks up

// The prompt and the invalid-password dialog set their captions (empty) when they open.
constexpr char kPlaceholderCaption[] = "Screen Saver";

// Each label stands directly before its field because a label's mnemonic moves the focus to the
// next control that can take it: Alt+O reaches the old password. All positions are in dialog
// units, which scale with the font. The rows are 18 units apart (3, 21, 39), and the fields start
// where the labels end, 4 + 80 = 84.
std::vector<BYTE> ChangePasswordTemplate() {
  return DialogTemplateBuilder(kModal, 8, 16, 174, 79, "Change Password")
      .font(8, "MS Sans Serif")
      .control(DialogClass::kStatic, kIdOldLabel, "&Old Password:", kLabel, 4, 3, 80, 14)
      .control(DialogClass::kEdit, kIdOldPassword, "", kPasswordField, 84, 3, 80, 14)
      .control(DialogClass::kStatic, kIdNewLabel, "&New Password:", kLabel, 4, 21, 80, 14)
      .control(DialogClass::kEdit, kIdNewPassword, "", kPasswordField, 84, 21, 80, 14)
      .control(DialogClass::kStatic, kIdRetypeLabel, "&Retype New Password:", kLabel, 4, 39, 80,
               14)
      .control(DialogClass::kEdit, kIdRetypePassword, "", kPasswordField, 84, 39, 80, 14)
      .control(DialogClass::kButton, IDOK, "OK", kDefaultButton, 4, 59, 40, 14)
      .control(DialogClass::kButton, kIdHelpButton, "&Help", kButton, 64, 59, 40, 14)
      .control(DialogClass::kButton, IDCANCEL, "Cancel", kButton, 124, 59, 40, 14)
      .bytes();
}

// The password field is the first tab stop, so it gets the focus by default and the user can type
// at once. The buttons line up with the row above: OK starts at 31 like the label, and Cancel ends
// at 111 + 40 = 151, as the field does at 71 + 80.
std::vector<BYTE> PasswordPromptTemplate() {
  return DialogTemplateBuilder(kModal, 250, 175, 170, 96, kPlaceholderCaption)
      .font(8, "MS Sans Serif")
      .control(DialogClass::kStatic, kNoId,
               "The screen saver you are using is password protected.  You must type in the "
               "screen saver password to turn off the screen saver.",
               kLabel, 31, 3, 140, 40)
      .control(DialogClass::kStatic, kIdPromptLabel, "Password:", kLabel, 31, 45, 40, 14)
      .control(DialogClass::kEdit, kIdPromptPassword, "", kPasswordField, 71, 45, 80, 14)
      .control(DialogClass::kButton, IDOK, "OK", kDefaultButton, 31, 66, 40, 14)
      .control(DialogClass::kButton, IDCANCEL, "Cancel", kButton, 111, 66, 40, 14)
      .control(DialogClass::kStatic, kIdDialogIcon, "", kChild | SS_ICON, 3, 3, 32, 32)
      .bytes();
}

// In Windows an SS_ICON control takes its size from its icon, so the 0 by 0 given here does not
// hide it. With OK as the only button, Escape still sends IDCANCEL to the dialog procedure.
std::vector<BYTE> InvalidPasswordTemplate() {
  return DialogTemplateBuilder(kModal, 8, 16, 174, 79, kPlaceholderCaption)
      .font(8, "MS Sans Serif")
      .control(DialogClass::kStatic, kIdDialogIcon, "", kChild | SS_ICON, 3, 3, 0, 0)
      .control(DialogClass::kStatic, kNoId,
               "Incorrect password;\n\nCheck your screen saver password and try again.", kLabel,
               40, 3, 130, 40)
      .control(DialogClass::kButton, IDOK, "OK", kDefaultButton, 70, 50, 40, 14)
      .bytes();
}

// The check boxes are automatic: a click toggles them without help from the dialog procedure.
// WS_GROUP on the wave box and on OK splits the arrow-key groups, the second running up to the
// notice. The group box only draws a frame, so the controls inside it are placed by hand: the
// button spans 115 to 181 within the frame's 5 to 184.
std::vector<BYTE> ConfigurationTemplate() {
  constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
  return DialogTemplateBuilder(kModal | WS_VISIBLE, 34, 32, 190, 135,
                               "ORVELLA TM ORIGINAL SCREEN SAVER")
      .font(8, "Helv")
      .control(DialogClass::kButton, kIdWaveBox, "WAVE(On/Off)", kCheckBox | WS_GROUP, 5, 7, 67,
               13)
      .control(DialogClass::kButton, IDOK, "OK", kDefaultButton | WS_GROUP, 90, 5, 45, 16)
      .control(DialogClass::kButton, IDCANCEL, "Cancel", kButton, 140, 5, 45, 16)
      .control(DialogClass::kButton, kNoId, "Password Options", kChild | BS_GROUPBOX, 5, 25, 179,
               30)
      .control(DialogClass::kButton, kIdSetPasswordButton, "&Set Password...", kButton, 115, 34,
               66, 16)
      .control(DialogClass::kButton, kIdProtectedBox, "&Password Protected", kCheckBox, 9, 38, 78,
               10)
      .control(DialogClass::kStatic, kIdNotice,
               "KAVRIN, two fighters at play over the desktop.\n"
               "Copyright (c) 2026 The KAVRIN developers.\n"
               "Free software under the MIT licence: see the\n"
               "LICENSE file that comes with the program.",
               kLabel, 5, 75, 180, 35)
      .control(DialogClass::kStatic, kIdLicenceNotice,
               "Provided \"as is\", without warranty of any kind.", kLabel, 5, 115, 180, 13)
      .bytes();
}

struct DialogResource {
  WORD id;
  std::vector<BYTE> bytes;
};

// Static, so that the bytes outlive the entries made from them; the templates are built on the
// first call only.
const std::vector<DialogResource>& Templates() {
  static const std::vector<DialogResource> templates = {
      {kChangePasswordDialog, ChangePasswordTemplate()},
      {kPasswordPromptDialog, PasswordPromptTemplate()},
      {kInvalidPasswordDialog, InvalidPasswordTemplate()},
      {kConfigurationDialog, ConfigurationTemplate()},
  };
  return templates;
}

}  // namespace

std::vector<ResourceEntry> SaverDialogResources() {
  std::vector<ResourceEntry> dialogs;
  // Taken by reference, so that each entry is given the static bytes and not those of a copy that
  // ends with the loop pass.
  for (const DialogResource& dialog : Templates()) {
    dialogs.push_back({RT_DIALOG, MAKEINTRESOURCE(dialog.id), dialog.bytes});
  }
  return dialogs;
}
