/*
 * Shows the wrong-password message and holds the activation until a command closes it, keeping
 * that state in gPrompt between messages.
 */
#include "password/password_prompt.h"

#include "common/dialog_ids.h"
#include "common/saver_texts.h"
#include "platform/user/user.h"

BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_NCACTIVATE:
      return wParam == 0 && !gPrompt.invalidPasswordClosed ? 1 : 0;
    case WM_INITDIALOG:
      // An earlier showing left this at 1, which would let the activation go too soon.
      gPrompt.invalidPasswordClosed = 0;
      SendDlgItemMessage(dialog, kIdDialogIcon, STM_SETICON,
                         WPARAM(LoadIcon(nullptr, IDI_HAND).value), 0);
      ShowWindow(dialog, SW_SHOWNORMAL);
      SetWindowText(dialog, gTexts.saverDisplayName);
      return 1;
    case WM_COMMAND:
      // Every command ends it: OK, Enter and Escape alike.
      gPrompt.invalidPasswordClosed = 1;
      EndDialog(dialog, 1);
      return 1;
    case WM_SYSCOMMAND:
      // The window handle is not zero, so this counts as handled, like the 1 below.
      if (wParam == SC_NEXTWINDOW || wParam == SC_PREVWINDOW) return BOOL(dialog.value);
      if (wParam == SC_TASKLIST || wParam == SC_HOTKEY) return 1;
      return 0;
    default:
      return 0;
  }
}
