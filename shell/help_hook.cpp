#include "shell/help_hook.h"

#include "common/shell_state.h"
#include "platform/user/user.h"

namespace {

// The first window without WS_CHILD on the way up from the focus: normally the dialog; a
// child whose parent is missing ends the walk itself.
HWND TopOfChildChain(HWND window) {
  while ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0) {
    const HWND parent{GetWindowWord(window, GWW_HWNDPARENT)};
    if (!parent) break;
    window = parent;
  }
  return window;
}

}  // namespace

LRESULT HELPMESSAGEFILTERHOOKFUNCTION(INT code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return DefHookProc(code, wParam, lParam, &gShell.nextHook);
  // Message boxes, menus and every other context but dialog boxes keep their keys.
  if (code > MSGF_DIALOGBOX) return 0;

  const MSG* message = platform::fromFarPointer<MSG>(lParam);
  if (message == nullptr || message->message != WM_KEYDOWN || message->wParam != VK_F1) {
    return DefHookProc(code, wParam, lParam, &gShell.nextHook);
  }
  // An F1 with no focus window is for the active dialog; with none active it goes on down the
  // chain.
  const HWND target = message->hwnd ? TopOfChildChain(message->hwnd) : GetActiveWindow();
  if (!target) return DefHookProc(code, wParam, lParam, &gShell.nextHook);
  PostMessage(target, gShell.helpMessage, 0, 0);
  return 1;
}
