#include "shell/configuration_dialog.h"

#include "common/dialog_ids.h"
#include "common/procedure_cast.h"
#include "common/saver_settings.h"
#include "common/saver_texts.h"
#include "common/shell_state.h"
#include "password/change_password_dialog.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

ConfigurationState gConfiguration;

namespace {

// The placeholder answer to the help message, in code page 932: a note, in Japanese, that a
// help call belongs here.
constexpr char kHelpPlaceholder[] =
    "WinHelp()"
    "\x8c\xc4\x82\xd1\x8f\x6f\x82\xb5\x82\xf0\x82\xb1\x82\xb1\x82\xc9\x91\x7d\x93\xfc\x82\xb5"
    "\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";

void Initialise(HWND dialog) {
  LoadSaverTexts();
  ReadSaverSettings();
  SendDlgItemMessage(dialog, kIdProtectedBox, BM_SETCHECK, WPARAM(gSettings.pwProtected), 0);
  SendDlgItemMessage(dialog, kIdWaveBox, BM_SETCHECK, WPARAM(gSettings.waveOn), 0);
  gConfiguration.setPasswordButton = GetDlgItem(dialog, kIdSetPasswordButton);
  // Set Password is usable only while protection is on.
  EnableWindow(gConfiguration.setPasswordButton, gSettings.pwProtected);
}

// Both keys, changed or not, the protection key first.
void Store(HWND dialog) {
  gSettings.pwProtected = std::int16_t(IsDlgButtonChecked(dialog, kIdProtectedBox));
  gSettings.waveOn = std::int16_t(IsDlgButtonChecked(dialog, kIdWaveBox));
  WriteSaverSetting(gTexts.privateSectionName, gTexts.pwProtectedKey, WORD(gSettings.pwProtected));
  WriteSaverSetting(gTexts.privateSectionName, kWaveKey, WORD(gSettings.waveOn));
}

// The box has flipped its own check state; the setting follows it and Set Password with it.
void ProtectionToggled(HWND dialog) {
  gSettings.pwProtected = std::int16_t(gSettings.pwProtected ^ 1);
  CheckDlgButton(dialog, kIdProtectedBox, UINT(gSettings.pwProtected));
  EnableWindow(gConfiguration.setPasswordButton, gSettings.pwProtected);
}

void ChangePassword(HWND dialog) {
  const FARPROC procedure =
      MakeProcInstance(ProcedureCast<FARPROC>(DLGCHANGEPASSWORD), gShell.appInstance);
  if (procedure == nullptr) return;
  DialogBox(gShell.appInstance, MAKEINTRESOURCE(kChangePasswordDialog), dialog,
            ProcedureCast<DLGPROC>(procedure));
  FreeProcInstance(procedure);
  // The focus goes back to the button that opened the dialog.
  SendMessage(dialog, WM_NEXTDLGCTL, WPARAM(gConfiguration.setPasswordButton.value), 1);
}

BOOL Command(HWND dialog, WPARAM id) {
  switch (id) {
    case IDOK:
      Store(dialog);
      EndDialog(dialog, 1);
      return 1;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return 1;
    case kIdProtectedBox:
      ProtectionToggled(dialog);
      return 0;
    case kIdSetPasswordButton:
      ChangePassword(dialog);
      return 0;
    default:
      return 0;
  }
}

}  // namespace

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    Initialise(dialog);
    return 1;  // the platform sets the first focus
  }
  if (message == WM_COMMAND) return Command(dialog, wParam);
  if (gShell.helpMessage != 0 && message == gShell.helpMessage) {
    MessageBox(dialog, kHelpPlaceholder, gTexts.saverDisplayName, MB_OK);
  }
  return 0;
}
