#include "password/password_prompt.h"

#include "common/dialog_ids.h"
#include "common/procedure_cast.h"
#include "common/saver_texts.h"
#include "password/encoding.h"
#include "password/password_check.h"
#include "password/secret_text.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

PromptState gPrompt;

namespace {

std::int16_t Half(int value) { return std::int16_t(std::int16_t(value) / 2); }

// Reads, encodes and compares the typed password; the typed text is cleared on return.
bool TypedPasswordMatches(HWND dialog) {
  SecretText<kPasswordCapacity> typed;
  GetDlgItemText(dialog, kIdPromptPassword, typed.data(), typed.capacity());
  EncodePassword(typed.data());
  return MatchesStoredPassword(typed.data());
}

void InitialisePrompt(HWND dialog) {
  SendDlgItemMessage(dialog, kIdDialogIcon, STM_SETICON,
                     WPARAM(LoadIcon(nullptr, IDI_EXCLAMATION).value), 0);
  SetWindowText(dialog, gTexts.saverDisplayName);
  RECT window;
  GetWindowRect(dialog, &window);
  const POINT origin =
      CentredPromptOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), window);
  MoveWindow(dialog, origin.x, origin.y, window.right - window.left, window.bottom - window.top,
             FALSE);
  // Posted: the limit holds from the dialog loop's first turn, before anything is typed.
  PostMessage(GetDlgItem(dialog, kIdPromptPassword), EM_LIMITTEXT, kPasswordLimit, 0);
  ShowWindow(dialog, SW_SHOWNORMAL);
  EnableMenuItem(GetSystemMenu(dialog, FALSE), UINT(SC_CLOSE),
                 MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
}

void ShowInvalidPassword(HWND dialog) {
  const HINSTANCE instance{GetWindowWord(dialog, GWW_HINSTANCE)};
  gPrompt.invalidPasswordShown = 1;
  const FARPROC procedure =
      MakeProcInstance(ProcedureCast<FARPROC>(DLGINVALIDPASSWORD), instance);
  // Whether or not the message could be shown, the prompt closes after it.
  DialogBox(instance, MAKEINTRESOURCE(kInvalidPasswordDialog), dialog,
            ProcedureCast<DLGPROC>(procedure));
  FreeProcInstance(procedure);
  gPrompt.invalidPasswordShown = 0;
}

// The field's text goes as soon as it was checked, before anything else runs.
void ForgetTypedPassword(HWND dialog) { SetDlgItemText(dialog, kIdPromptPassword, ""); }

// One try: the right password ends the prompt with 1, a wrong one with 0 after its message.
BOOL CheckPassword(HWND dialog) {
  const bool matches = TypedPasswordMatches(dialog);
  ForgetTypedPassword(dialog);
  if (matches) {
    EndDialog(dialog, 1);
    return 1;
  }
  ShowInvalidPassword(dialog);
  GetSystemMenu(dialog, TRUE);
  EndDialog(dialog, 0);
  return 0;
}

void PasswordFieldNotified(WORD notification) {
  if (notification == EN_SETFOCUS) {
    gPrompt.promptImeWasEnabled = WINNLSEnableIME(nullptr, FALSE);
  } else if (notification == EN_KILLFOCUS && gPrompt.promptImeWasEnabled) {
    WINNLSEnableIME(nullptr, TRUE);
  }
}

BOOL PromptCommand(HWND dialog, WPARAM id, LPARAM lParam) {
  switch (id) {
    case kIdPromptPassword:
      PasswordFieldNotified(HIWORD(DWORD(lParam)));
      return 0;
    case IDOK:
      return CheckPassword(dialog);
    case IDCANCEL:
      ForgetTypedPassword(dialog);
      GetSystemMenu(dialog, TRUE);
      EndDialog(dialog, 0);
      return 0;
    default:
      return 0;
  }
}

// The prompt cannot be closed, and cannot be left while it is alone.
BOOL PromptSystemCommand(HWND dialog, WPARAM command) {
  switch (command) {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
      return gPrompt.invalidPasswordShown ? 0 : BOOL(dialog.value);
    case SC_CLOSE:
    case SC_TASKLIST:
    case SC_HOTKEY:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

POINT CentredPromptOrigin(int screenWidth, int screenHeight, const RECT& window) {
  return POINT{std::int16_t(Half(screenWidth) + Half(window.left - window.right)),
               std::int16_t(Half(screenHeight) + Half(window.top - window.bottom))};
}

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
      // Losing activation is not let through while the prompt is alone.
      return wParam == 0 && !gPrompt.invalidPasswordShown ? 1 : 0;
    case WM_INITDIALOG:
      InitialisePrompt(dialog);
      return 1;  // the focus goes to the first tab stop, the password field
    case WM_COMMAND:
      return PromptCommand(dialog, wParam, lParam);
    case WM_SYSCOMMAND:
      return PromptSystemCommand(dialog, wParam);
    default:
      return 0;
  }
}
