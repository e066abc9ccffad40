/*
 * Puts the sprite sheet, the four sounds and the icon into one resource list and registers them as
 * the saver's module, with the string table and an empty export list.
 */
#include "resources/saver_module.h"

#include "resources/icon_group.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "saver_assets.h"

namespace {

// The icon file split into the platform's icon-group directory and its images.
const IconGroup& SaverIcon() {
  // The group and its first image share the id kIconGroup, told apart by resource type; later
  // images count up from it.
  static const IconGroup icon = SplitIconFile(kIconFile, kIconGroup);
  return icon;
}

std::vector<ResourceEntry> SaverResources() {
  std::vector<ResourceEntry> resources = {
      {RT_BITMAP, MAKEINTRESOURCE(kSpriteSheetResource), kSpriteSheet},
      {kSoundResourceType, "SOUND1", kSound1},
      {kSoundResourceType, "SOUND2", kSound2},
      {kSoundResourceType, "SOUND3", kSound3},
      {kSoundResourceType, "SOUND4", kSound4},
  };
  const IconGroup& icon = SaverIcon();
  resources.push_back({RT_GROUP_ICON, MAKEINTRESOURCE(kIconGroup), icon.directory});
  for (const IconGroup::Image& image : icon.images) {
    resources.push_back({RT_ICON, MAKEINTRESOURCE(image.id), image.bytes});
  }
  return resources;
}

}  // namespace

HINSTANCE RegisterSaverModule() {
  // Static and declared before module, which is initialised from it on the first call.
  static const std::vector<ResourceEntry> resources = SaverResources();
  static const ModuleDescription module{
      "SAVERKAVRIN",
      "SCRNSAVE : KAVRIN",
      resources,
      SaverStringTable(),
      {},
  };
  return registerModule(module);
}
