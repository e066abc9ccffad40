// LoadIcon: the program's icon groups and the platform's stock icons, one handle for each,
// kept until the program ends as the platform keeps a module's icons. Each new handle's
// picture goes to the GDI for DrawIcon: the exclamation and stop pictures for IDI_EXCLAMATION
// and IDI_HAND, the group's decoded 32 × 32 image for the program's icons. The other stock
// icons have handles but no picture.
#include "platform/gdi/icon_image.h"
#include "platform/kernel/resources.h"
#include "platform/user/controls/icon_picture.h"
#include "platform/user/user_state.h"

namespace {

constexpr WORD kFirstIconHandle = 16;

HICON iconHandle(std::size_t index) { return HICON(WORD(kFirstIconHandle + index)); }

void registerPicture(HICON handle, const user::Icon& icon) {
  if (icon.stockId == IDI_EXCLAMATION.id) {
    gdi::registerIconImage(handle.value, gdi::stockIconImage(gdi::StockIcon::kExclamation));
  } else if (icon.stockId == IDI_HAND.id) {
    gdi::registerIconImage(handle.value, gdi::stockIconImage(gdi::StockIcon::kStop));
  } else if (icon.resource) {
    if (auto picture = user::iconGroupPicture(icon.instance, icon.resource)) {
      gdi::registerIconImage(handle.value, *picture);
    }
  }
}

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
  const HICON handle = iconHandle(icons.size() - 1);
  registerPicture(handle, wanted);
  return handle;
}
