// The system menu's state, as far as this layer has one: each window's items by command with
// their greyed and disabled flags, made from the platform's default on first use and dropped
// by a revert or the window's end; and the menu up on the screen, if any. Showing the menu and
// choosing from it are in system_menu_popup.h.
#pragma once

#include <optional>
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

// The system menu shown: its window, the window it is for, its items and the one selected.
struct SystemMenuShown {
  HWND popup;
  HWND owner;
  std::vector<SystemMenuItem> items;
  int selected = -1;  // none
  WORD chosen = 0;    // the command chosen, which ends the menu
  bool left = false;  // the menu was left without a choice
};

struct SystemMenus {
  std::vector<SystemMenu> menus;
  WORD lastHandle = 0;
  std::optional<SystemMenuShown> shown;
};

// False while the window's system menu has the command greyed or disabled.
bool systemCommandEnabled(HWND window, WPARAM command);
// The window is going: its menu's state goes with it.
void forgetSystemMenu(HWND window);
// The window's system menu items as they are now (made on first use); none without a menu.
std::vector<SystemMenuItem> systemMenuItems(HWND window);

}  // namespace user
