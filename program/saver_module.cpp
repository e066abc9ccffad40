/*
 * Collects the saver's bitmap, sounds, icon and dialogs into one resource list and registers it
 * with the layer, together with the string table and the callbacks. RegisterSaverModule drives the
 * work: its first call builds the list through SaverResources, which takes the split icon from
 * SaverIcon. The icon, the list and the module description are function-local statics, so they are
 * built once and last until the program ends.
 */
#include "program/saver_module.h"

#include "common/procedure_cast.h"
#include "common/resource_ids.h"
#include "password/change_password_dialog.h"
#include "password/password_prompt.h"
#include "resources/dialog_templates.h"
#include "resources/icon_group.h"
#include "resources/string_table.h"
#include "saver_assets.h"
#include "shell/configuration_dialog.h"
#include "shell/help_hook.h"
#include "shell/saver_window_proc.h"

namespace {

// The icon file split into the platform's icon-group directory and its images.
const IconGroup& SaverIcon() {
  // kIconGroup is both the group's own id and the id of its first image; the next image gets
  // kIconGroup + 1. The two do not clash, being registered under different types.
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
  // A rejected icon file gives an empty group: the directory entry then has no bytes and the loop
  // adds no images.
  const IconGroup& icon = SaverIcon();
  resources.push_back({RT_GROUP_ICON, MAKEINTRESOURCE(kIconGroup), icon.directory});
  for (const IconGroup::Image& image : icon.images) {
    resources.push_back({RT_ICON, MAKEINTRESOURCE(image.id), image.bytes});
  }
  for (const ResourceEntry& dialog : SaverDialogResources()) resources.push_back(dialog);
  return resources;
}

// The callbacks handed to the platform, by the names under which the module exports them.
const ExportEntry kSaverExports[] = {
    {"SCREENSAVERPROC", ProcedureCast<FARPROC>(SCREENSAVERPROC)},
    {"SCREENSAVERCONFIGUREDIALOG", ProcedureCast<FARPROC>(SCREENSAVERCONFIGUREDIALOG)},
    {"DLGCHANGEPASSWORD", ProcedureCast<FARPROC>(DLGCHANGEPASSWORD)},
    {"DLGGETPASSWORD", ProcedureCast<FARPROC>(DLGGETPASSWORD)},
    {"DLGINVALIDPASSWORD", ProcedureCast<FARPROC>(DLGINVALIDPASSWORD)},
    {"HELPMESSAGEFILTERHOOKFUNCTION", ProcedureCast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION)},
};

}  // namespace

HINSTANCE RegisterSaverModule() {
  // Has to stand before module, whose initialiser reads it.
  static const std::vector<ResourceEntry> resources = SaverResources();
  static const ModuleDescription module{
      "SAVERKAVRIN",
      "SCRNSAVE : KAVRIN",
      resources,
      SaverStringTable(),
      kSaverExports,
  };
  return registerModule(module);
}
