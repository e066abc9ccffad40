/*
 * Fills the fixed text buffers from the string table through gShell.appInstance, which must be set
 * first.
 */
#include "common/saver_texts.h"

#include "common/shell_state.h"
#include "platform/kernel/kernel.h"

SaverTexts gTexts;

namespace {

// The size comes from the array itself, so a longer text is cut to its field, terminator included.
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
