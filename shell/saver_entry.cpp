/*
 * Runs the program from start to exit code: setup, one mode chosen from the argument text, then
 * teardown. The instance and the section name go into the shared records first, because the hook,
 * the window and the dialogs read them from there. The Pen Windows registration and the F1 hook
 * span the whole mode and are undone after it returns, whatever its result.
 */
#include "shell/saver_entry.h"

#include "common/procedure_cast.h"
#include "common/saver_texts.h"
#include "common/shell_state.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "shell/configuration_mode.h"
#include "shell/help_hook.h"
#include "shell/saver_window.h"

namespace {

using RegisterPenAppProc = void (*)(WORD flags, BOOL enable);
constexpr WORD RPA_DEFAULT = 1;

// Pen Windows' registration routine, when the platform has Pen Windows.
RegisterPenAppProc FindRegisterPenApp() {
  // SM_PENWINDOWS yields the Pen Windows library's handle, or zero where it is not installed.
  const HINSTANCE penWindows{WORD(GetSystemMetrics(SM_PENWINDOWS))};
  return ProcedureCast<RegisterPenAppProc>(GetProcAddress(penWindows, "RegisterPenApp"));
}

// The help message bears the private section's name; without it there is no hook.
void InstallHelpHook() {
  gShell.helpMessage = RegisterWindowMessage(gTexts.privateSectionName);
  if (!gShell.helpMessage) return;
  gShell.hookThunk = MakeProcInstance(ProcedureCast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION),
                                      gShell.appInstance);
  // The hook function hands this value to DefHookProc for the messages it passes on.
  gShell.nextHook = SetWindowsHook(WH_MSGFILTER, ProcedureCast<HOOKPROC>(gShell.hookThunk));
}

// A nonzero helpMessage doubles as the sign that the hook was set. The hook comes out before its
// thunk is freed, since a message arriving in between would call a freed address.
void RemoveHelpHook() {
  if (!gShell.helpMessage) return;
  UnhookWindowsHook(WH_MSGFILTER, ProcedureCast<HOOKPROC>(gShell.hookThunk));
  FreeProcInstance(gShell.hookThunk);
}

// The saver window's message loop; its result is the quit message's code.
INT RunSaver(HINSTANCE instance, HINSTANCE previous) {
  if (!CreateSaverWindow(instance, previous)) return 0;
  MSG message;
  // GetMessage gives 0 only for WM_QUIT, so the message left after the loop carries the exit code
  // in wParam.
  while (GetMessage(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return INT(message.wParam);
}

}  // namespace

SaverMode ChooseSaverMode(LPCSTR arguments) {
  const LPCSTR text = arguments != nullptr ? arguments : "";
  // "/S" matches here, while "/c:12" equals none of the six forms and ends as kConfigure.
  for (LPCSTR form : {"/s", "-s", "s"}) {
    if (lstrcmpi(text, form) == 0) return SaverMode::kRun;
  }
  for (LPCSTR form : {"/c", "-c", "c"}) {
    if (lstrcmpi(text, form) == 0) return SaverMode::kConfigureOwned;
  }
  return SaverMode::kConfigure;
}

INT SaverEntry(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int) {
  gShell.appInstance = instance;
  const RegisterPenAppProc registerPenApp = FindRegisterPenApp();
  if (registerPenApp != nullptr) registerPenApp(RPA_DEFAULT, TRUE);
  // Must precede InstallHelpHook, which registers its message under this text.
  LoadString(instance, kStrPrivateSectionName, gTexts.privateSectionName,
             sizeof gTexts.privateSectionName);
  // Installed before the mode is chosen, so it covers the dialogs of both modes.
  InstallHelpHook();

  INT exitCode = 0;
  switch (ChooseSaverMode(arguments)) {
    case SaverMode::kRun:
      exitCode = RunSaver(instance, previous);
      break;
    case SaverMode::kConfigureOwned:
      exitCode = RunConfiguration(instance, TRUE);
      break;
    case SaverMode::kConfigure:
      exitCode = RunConfiguration(instance, FALSE);
      break;
  }

  if (registerPenApp != nullptr) registerPenApp(RPA_DEFAULT, FALSE);
  RemoveHelpHook();
  return exitCode;
}
