// The configuration dialog's procedure (dialog 2003): sound, password protection and the
// change-password dialog.
#pragma once

#include "platform/types.h"

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
