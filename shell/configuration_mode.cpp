#include "shell/configuration_mode.h"

#include "platform/kernel/proc_instance.h"
#include "platform/user/user.h"
#include "resources/dialog_ids.h"
#include "shell/configuration_dialog.h"
#include "shell/procedure_cast.h"
#include "shell/shell_state.h"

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
