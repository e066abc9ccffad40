#include "shell/configuration_mode.h"

#include "common/dialog_ids.h"
#include "common/procedure_cast.h"
#include "common/shell_state.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "shell/configuration_dialog.h"

INT RunConfiguration(HINSTANCE instance, BOOL owned) {
  const FARPROC dialogProc =
      MakeProcInstance(ProcedureCast<FARPROC>(SCREENSAVERCONFIGUREDIALOG), instance);
  if (dialogProc == nullptr) return 0;
  const HWND owner = owned ? GetActiveWindow() : HWND();
  gShell.saverWindow = nullptr;
  // The dialog's result is not used: the run counts as a configuration run either way.
  DialogBox(instance, MAKEINTRESOURCE(kConfigurationDialog), owner,
            ProcedureCast<DLGPROC>(dialogProc));
  FreeProcInstance(dialogProc);
  return 1;
}
