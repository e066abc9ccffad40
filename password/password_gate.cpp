#include "password/password_gate.h"

#include "common/dialog_ids.h"
#include "common/procedure_cast.h"
#include "common/saver_texts.h"
#include "password/password_prompt.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

INT PasswordGate(HWND owner) {
  const HINSTANCE instance{GetWindowWord(owner, GWW_HINSTANCE)};
  if (GetPrivateProfileInt(gTexts.privateSectionName, gTexts.pwProtectedKey, 0,
                           gTexts.iniFileName) == 0) {
    return 1;
  }
  // Before the first password enters this process's memory.
  protectProcessMemory();
  const FARPROC procedure = MakeProcInstance(ProcedureCast<FARPROC>(DLGGETPASSWORD), instance);
  if (procedure == nullptr) return 0;
  const int result = DialogBox(instance, MAKEINTRESOURCE(kPasswordPromptDialog), owner,
                               ProcedureCast<DLGPROC>(procedure));
  FreeProcInstance(procedure);
  // Only the right password ends the prompt with 1; a prompt that could not be made (-1)
  // keeps the saver running like a wrong one.
  return result == 1 ? 1 : 0;
}
