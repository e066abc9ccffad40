// The system menu's state, as far as this layer has one: each window's items by command with
// their greyed and disabled flags, made from the platform's default on first use and dropped
// by a revert or the window's end. Showing the menu and choosing from it are not here.
#pragma once

#include <vector>

#include "platform/user/user.h"

namespace user {

struct SystemMenuItem {
  WORD command = 0;
  UINT flags = MF_ENABLED;
};

struct SystemMenu {
  HWND window;
  HMENU handle;
  std::vector<SystemMenuItem> items;
};

struct SystemMenus {
  std::vector<SystemMenu> menus;
  WORD lastHandle = 0;
};

// False while the window's system menu has the command greyed or disabled.
bool systemCommandEnabled(HWND window, WPARAM command);
// The window is going: its menu's state goes with it.
void forgetSystemMenu(HWND window);

}  // namespace user
