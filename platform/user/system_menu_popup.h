// The system menu on the screen: opened under a window's system-menu box by Alt+Space or a
// click on the box, chosen from with the arrows and Return, an item's letter or the mouse, left
// with Escape, Alt or a click elsewhere; the chosen command goes to the window as
// WM_SYSCOMMAND. Menus of the program's own, cascades and check marks are not here.
#pragma once

#include "platform/types.h"

namespace user {

// Shows the system menu of `window`'s top-level window and runs it until it is chosen from or
// left; returns at once when that window has no system menu or a menu is up already.
void trackSystemMenu(HWND window, bool byMouse);

}  // namespace user
