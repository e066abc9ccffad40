// The password prompt (dialog 2001) and the invalid-password dialog (2002) over the running
// saver: one try per prompt, a wrong password is reported and closes the prompt, and neither
// dialog can be closed or left through the system menu or the task switch.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct PromptState {
  std::int16_t invalidPasswordShown = 0;   // 1 while the invalid-password dialog runs
  BOOL promptImeWasEnabled = 0;            // the input method's state before the field had focus
  std::int16_t invalidPasswordClosed = 0;  // 1 once the invalid-password dialog took a command

  friend bool operator==(const PromptState&, const PromptState&) = default;
};

extern PromptState gPrompt;

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Where the prompt goes so that it is centred on the screen: each half taken in 16-bit
// arithmetic truncated toward 0, so an odd size leans the prompt one pixel down and right.
POINT CentredPromptOrigin(int screenWidth, int screenHeight, const RECT& window);
