// The change-password dialog (dialog 2000), opened from the configuration dialog: sets a
// password when none is stored, changes it (old password first) when one is, writes the new
// one encoded to control.ini at once, and opens the help file on request.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct ChangePasswordState {
  HWND oldEdit;
  HWND newEdit;
  HWND retypeEdit;
  HWND okButton;
  HWND oldLabel;
  HWND newLabel;
  HWND retypeLabel;
  std::int16_t passwordStored = 0;  // change mode: a password was stored when the dialog opened
  BOOL changeImeWasEnabled = 0;     // the input method's state before a field had the focus
  std::int16_t helpStarted = 0;     // not 0 once help was started; never cleared in a run

  friend bool operator==(const ChangePasswordState&, const ChangePasswordState&) = default;
};

extern ChangePasswordState gChangePassword;

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
