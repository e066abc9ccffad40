#include "shell/saver_texts.h"

#include "platform/kernel/resources.h"
#include "shell/shell_state.h"

SaverTexts gTexts;

namespace {

template <int Capacity>
void Load(UINT id, char (&buffer)[Capacity]) {
  LoadString(gShell.appInstance, id, buffer, Capacity);
}

}  // namespace

void LoadSaverTexts() {
  Load(kStrPwProtectedKey, gTexts.pwProtectedKey);
  Load(kStrIniFileName, gTexts.iniFileName);
  Load(kStrSharedSectionName, gTexts.sharedSectionName);
  Load(kStrPasswordKey, gTexts.passwordKey);
  Load(kStrMismatchText, gTexts.mismatchText);
  Load(kStrChangePasswordCaption, gTexts.changePasswordCaption);
  Load(kStrBadOldPasswordText, gTexts.badOldPasswordText);
  Load(kStrHelpFileName, gTexts.helpFileName);
  Load(kStrNoHelpMemoryText, gTexts.noHelpMemoryText);
}
