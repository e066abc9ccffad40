// The configuration dialog's procedure (dialog 2003): sound, password protection and the
// change-password dialog; OK stores both settings, Cancel stores nothing.
#pragma once

#include "platform/types.h"

struct ConfigurationState {
  HWND setPasswordButton;  // control 109, usable only while protection is marked

  friend bool operator==(const ConfigurationState&, const ConfigurationState&) = default;
};

extern ConfigurationState gConfiguration;

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
