// Moving a window by the keyboard, as the system menu's Move does: each arrow moves it a step,
// Return (or a click) keeps it where it is, Escape puts it back. Moving an outline instead of
// the window, and moving by the mouse after Move, are not here.
#pragma once

#include "platform/types.h"

namespace user {

// Runs the move of `window`'s top-level window until it is kept or put back.
void moveByKeyboard(HWND window);

}  // namespace user
