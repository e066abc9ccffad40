// LoadIcon: the program's icon groups and the platform's stock icons, one handle for each,
// kept until the program ends as the platform keeps a module's icons. Drawing them comes with
// the controls that show them.
#include "platform/kernel/resources.h"
#include "platform/user/user_state.h"

namespace {

constexpr WORD kFirstIconHandle = 16;

HICON iconHandle(std::size_t index) { return HICON(WORD(kFirstIconHandle + index)); }

}  // namespace

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  std::vector<user::Icon>& icons = user::state().icons;
  user::Icon wanted;
  if (!instance) {
    const auto id = WORD(reinterpret_cast<std::uintptr_t>(name));
    if (!IS_INTRESOURCE(name) || id < IDI_APPLICATION.id || id > IDI_ASTERISK.id) return nullptr;
    wanted.stockId = id;
  } else {
    wanted.instance = instance;
    wanted.resource = FindResource(instance, name, RT_GROUP_ICON);
    if (!wanted.resource) return nullptr;
  }
  for (std::size_t i = 0; i < icons.size(); ++i) {
    if (icons[i].instance == wanted.instance && icons[i].resource == wanted.resource &&
        icons[i].stockId == wanted.stockId) {
      return iconHandle(i);
    }
  }
  icons.push_back(wanted);
  return iconHandle(icons.size() - 1);
}
