// GetSystemMenu and EnableMenuItem over each window's system-menu state. A window's menu
// starts as the platform's default for its style; revert drops the changes (and the handle).
// Menus of the program's own and the menu bar are not here.
#include "platform/user/system_menu.h"

#include <algorithm>

#include "platform/user/user_state.h"

namespace {

using user::SystemMenu;
using user::SystemMenuItem;

// The only bits an item stores; either one makes systemCommandEnabled refuse the command.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED;

std::vector<SystemMenu>& menus() { return user::state().systemMenus.menus; }

SystemMenu* menuOf(HWND window) {
  for (SystemMenu& m : menus()) {
    if (m.window == window) return &m;
  }
  return nullptr;
}

SystemMenu* menuByHandle(HMENU handle) {
  for (SystemMenu& m : menus()) {
    // Without the null test, a null handle could be compared as if it named a menu.
    if (m.handle == handle && handle) return &m;
  }
  return nullptr;
}

// The default menu: what this layer cannot do (restore, size, minimise, maximise) is greyed.
std::vector<SystemMenuItem> defaultItems(DWORD style) {
  constexpr UINT kGrey = MF_GRAYED | MF_DISABLED;
  // The order matters: MF_BYPOSITION in EnableMenuItem indexes this list, so SC_RESTORE is 0 and
  // SC_CLOSE is 5.
  return {
      {WORD(SC_RESTORE), kGrey},
      {WORD(SC_MOVE), MF_ENABLED},
      {WORD(SC_SIZE), (style & WS_THICKFRAME) != 0 ? MF_ENABLED : kGrey},
      {WORD(SC_MINIMIZE), kGrey},
      {WORD(SC_MAXIMIZE), kGrey},
      {WORD(SC_CLOSE), MF_ENABLED},
      {WORD(SC_TASKLIST), MF_ENABLED},
  };
}

HMENU newHandle() {
  WORD& last = user::state().systemMenus.lastHandle;
  // The counter wraps from 0xFFFF to 0, which means no menu, so 0 is skipped, as is a handle still
  // held by another window.
  do {
    last = WORD(last + 1);
  } while (last == 0 || menuByHandle(HMENU(last)) != nullptr);
  return HMENU(last);
}

}  // namespace

namespace user {

bool systemCommandEnabled(HWND window, WPARAM command) {
  const SystemMenu* menu = menuOf(window);
  // Until GetSystemMenu has made a record, no command counts as disabled, not even those
  // defaultItems greys.
  if (menu == nullptr) return true;
  for (const SystemMenuItem& item : menu->items) {
    // The low four bits of a system command are masked off before comparing: 0xF012 matches
    // SC_MOVE, 0xF010.
    if (item.command == (command & 0xFFF0)) return (item.flags & kStateFlags) == 0;
  }
  return true;
}

void forgetSystemMenu(HWND window) {
  std::erase_if(menus(), [&](const SystemMenu& m) { return m.window == window; });
}

std::vector<SystemMenuItem> systemMenuItems(HWND window) {
  // Called for its side effect, which creates the record on first use.
  if (!GetSystemMenu(window, FALSE)) return {};
  const SystemMenu* menu = menuOf(window);
  return menu != nullptr ? menu->items : std::vector<SystemMenuItem>{};
}

}  // namespace user

HMENU GetSystemMenu(HWND window, BOOL revert) {
  const user::Window* w = user::find(window);
  if (w == nullptr) return nullptr;
  if (revert != 0) {
    // The old handle stops working here; the next call without revert builds new items from the
    // style the window has then.
    user::forgetSystemMenu(window);
    return nullptr;
  }
  if ((w->style & WS_SYSMENU) == 0) return nullptr;
  if (SystemMenu* existing = menuOf(window)) return existing->handle;
  // Growing the vector can move its records, so pointers from menuOf or menuByHandle must not be
  // kept across this.
  menus().push_back(SystemMenu{window, newHandle(), defaultItems(w->style)});
  return menus().back().handle;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  SystemMenu* m = menuByHandle(menu);
  if (m == nullptr || user::find(m->window) == nullptr) return -1;
  SystemMenuItem* target = nullptr;
  if ((flags & MF_BYPOSITION) != 0) {
    if (item < m->items.size()) target = &m->items[item];
  } else {
    for (SystemMenuItem& i : m->items) {
      if (i.command == item) target = &i;
    }
  }
  if (target == nullptr) return -1;
  // The earlier state is the result, so 0 means the item was enabled and -1 is left for failure.
  const UINT previous = target->flags & kStateFlags;
  target->flags = flags & kStateFlags;
  return BOOL(previous);
}
