/*
 * Runs the change-password dialog in one of two modes, chosen when it opens by whether a password
 * is stored. Initialise keeps the control handles and the mode in gChangePassword, which the later
 * command handlers read. Typing in the old or new field enables or disables other controls. OK
 * goes to Accept, which either refuses and leaves the dialog open or writes the encoded password
 * and ends with 1; Cancel ends with 0.
 */
#include "password/change_password_dialog.h"

#include "common/dialog_ids.h"
#include "common/saver_texts.h"
#include "common/shell_state.h"
#include "password/encoding.h"
#include "password/password_check.h"
#include "password/secret_text.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

ChangePasswordState gChangePassword;

namespace {

using PasswordText = SecretText<kPasswordCapacity>;

constexpr DWORD kHelpContext = 9000;

void Initialise(HWND dialog) {
  ChangePasswordState& s = gChangePassword;
  s.oldEdit = GetDlgItem(dialog, kIdOldPassword);
  s.newEdit = GetDlgItem(dialog, kIdNewPassword);
  s.retypeEdit = GetDlgItem(dialog, kIdRetypePassword);
  s.okButton = GetDlgItem(dialog, IDOK);
  s.oldLabel = GetDlgItem(dialog, kIdOldLabel);
  s.newLabel = GetDlgItem(dialog, kIdNewLabel);
  s.retypeLabel = GetDlgItem(dialog, kIdRetypeLabel);
  for (HWND edit : {s.oldEdit, s.newEdit, s.retypeEdit}) {
    // Posted, so the limit takes effect once the dialog's message loop runs.
    PostMessage(edit, EM_LIMITTEXT, kPasswordLimit, 0);
  }
  // Passwords are typed into this dialog: protect them as the locked saver does.
  protectProcessMemory();
  s.passwordStored = PasswordIsStored() ? 1 : 0;
  if (s.passwordStored) {
    // Change mode: these stay disabled until OldFieldChanged finds text in the old field.
    for (HWND window : {s.newEdit, s.newLabel, s.retypeEdit, s.retypeLabel}) {
      EnableWindow(window, FALSE);
    }
    SetFocus(s.oldEdit);
  } else {
    EnableWindow(s.oldEdit, FALSE);
    EnableWindow(s.oldLabel, FALSE);
    // With OK disabled, Enter has to land on Cancel; NewFieldChanged moves the default to OK once
    // there is text.
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EnableWindow(s.okButton, FALSE);
    SetFocus(s.newEdit);
  }
}

// The input method is off while a password field has the focus.
void FieldNotified(WORD notification) {
  if (notification == EN_SETFOCUS) {
    // The call returns the previous state, so losing the focus turns the input method back on only
    // if it was on before.
    gChangePassword.changeImeWasEnabled = WINNLSEnableIME(nullptr, FALSE);
  } else if (notification == EN_KILLFOCUS && gChangePassword.changeImeWasEnabled) {
    WINNLSEnableIME(nullptr, TRUE);
  }
}

bool FieldHasText(HWND dialog, int id) {
  PasswordText text;
  GetDlgItemText(dialog, id, text.data(), text.capacity());
  return !text.empty();
}

// Change mode: the new fields are usable exactly while the old one holds text.
void OldFieldChanged(HWND dialog) {
  const BOOL filled = FieldHasText(dialog, kIdOldPassword) ? TRUE : FALSE;
  const ChangePasswordState& s = gChangePassword;
  for (HWND window : {s.newEdit, s.newLabel, s.retypeEdit, s.retypeLabel}) {
    EnableWindow(window, filled);
  }
}

// Set mode: OK is usable, and the default, exactly while the new field holds text.
void NewFieldChanged(HWND dialog) {
  const bool filled = FieldHasText(dialog, kIdNewPassword);
  // In change mode OK stays enabled even for an empty new field. With the right old password, two
  // empty fields store an empty text, which PasswordIsStored counts as none, so this removes the
  // password.
  if (gChangePassword.passwordStored) {
    EnableWindow(gChangePassword.okButton, TRUE);
    return;
  }
  SendMessage(dialog, DM_SETDEFID, filled ? IDOK : IDCANCEL, 0);
  EnableWindow(gChangePassword.okButton, filled ? TRUE : FALSE);
}

void QuitHelpIfStarted(HWND dialog) {
  if (gChangePassword.helpStarted) WinHelp(dialog, gTexts.helpFileName, HELP_QUIT, 0);
}

void StartHelp(HWND dialog) {
  gChangePassword.helpStarted =
      WinHelp(dialog, gTexts.helpFileName, HELP_CONTEXT, kHelpContext) ? 1 : 0;
  if (!gChangePassword.helpStarted) {
    MessageBox(dialog, gTexts.noHelpMemoryText, gTexts.saverDisplayName, MB_OK);
  }
}

void Refuse(HWND dialog, LPCSTR text) {
  MessageBox(dialog, text, gTexts.changePasswordCaption, MB_OK | MB_ICONHAND);
}

// The three fields are read, checked and, when they agree, the new password is written; every
// password text is cleared before the dialog goes on.
BOOL Accept(HWND dialog) {
  const ChangePasswordState& s = gChangePassword;
  PasswordText oldText;
  PasswordText newText;
  PasswordText retypeText;
  GetDlgItemText(dialog, kIdOldPassword, oldText.data(), oldText.capacity());
  // The stored password exists only in encoded form, so the typed one is encoded before it is
  // compared.
  EncodePassword(oldText.data());
  GetDlgItemText(dialog, kIdNewPassword, newText.data(), newText.capacity());
  GetDlgItemText(dialog, kIdRetypePassword, retypeText.data(), retypeText.capacity());

  if (s.passwordStored && !MatchesStoredPassword(oldText.data())) {
    Refuse(dialog, gTexts.badOldPasswordText);
    SetDlgItemText(dialog, kIdNewPassword, "");
    SetDlgItemText(dialog, kIdRetypePassword, "");
    SetDlgItemText(dialog, kIdOldPassword, "");
    SetFocus(s.oldEdit);
    return 0;
  }
  // As typed, before encoding, letter case aside.
  if (lstrcmpi(newText.data(), retypeText.data()) != 0) {
    // The old password has already passed or was not needed, so its field keeps its text and only
    // the new pair is typed again.
    Refuse(dialog, gTexts.mismatchText);
    SetDlgItemText(dialog, kIdNewPassword, "");
    SetDlgItemText(dialog, kIdRetypePassword, "");
    SetFocus(s.newEdit);
    return 0;
  }
  // EndDialog only marks the dialog to close; the window stays valid for the help call below until
  // the procedure returns.
  EndDialog(dialog, 1);
  EncodePassword(newText.data());
  WritePrivateProfileString(gTexts.sharedSectionName, gTexts.passwordKey, newText.data(),
                            gTexts.iniFileName);
  QuitHelpIfStarted(dialog);
  return 1;
}

BOOL Command(HWND dialog, WPARAM id, LPARAM lParam) {
  // The notification code is the high word of lParam, while wParam carries the control id alone.
  const WORD notification = HIWORD(DWORD(lParam));
  switch (id) {
    case kIdOldPassword:
      FieldNotified(notification);
      // Runs on every notification of the field, focus changes included; the text is reread each
      // time, so repeats change nothing.
      OldFieldChanged(dialog);
      return 0;
    case kIdNewPassword:
      FieldNotified(notification);
      NewFieldChanged(dialog);
      return 0;
    case kIdRetypePassword:
      FieldNotified(notification);
      return 0;
    case IDOK:
      return Accept(dialog);
    case IDCANCEL:
      EndDialog(dialog, 0);
      QuitHelpIfStarted(dialog);
      return 0;
    case kIdHelpButton:
      StartHelp(dialog);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Initialise(dialog);
    return 0;  // the focus has been set
  }
  if (message == WM_COMMAND) return Command(dialog, wParam, lParam);
  // Message 0 is WM_NULL, so without the first test a failed registration would let a null message
  // open help.
  if (gShell.helpMessage != 0 && message == gShell.helpMessage) StartHelp(dialog);
  return 0;
}
