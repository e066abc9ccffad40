// The dialog manager inside USER: building a dialog from a parsed template, running it
// modally, and moving the focus among its controls the way the keyboard interface does. The
// program-facing calls (DialogBox, IsDialogMessage, DefDlgProc...) are built on these; message
// boxes use them too.
#pragma once

#include "platform/user/dialog_template.h"
#include "platform/user/user.h"

namespace user {

// The dialog window, its controls, WM_INITDIALOG and the first focus; shown when the
// template asks for WS_VISIBLE. Null when the window or a control cannot be made.
HWND createDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                  DLGPROC procedure, LPARAM initParam);
// Runs a dialog made by createDialog until EndDialog, its destruction or WM_QUIT, with the
// owner disabled meanwhile and the hook called with `filterCode` before each message; then
// destroys it and gives activation back to the owner. The EndDialog value, else -1.
int runModalDialog(HWND dialog, HWND owner, INT filterCode);

// Moves the focus to a control as the dialog manager does: an edit's whole text selected
// when `selectAll`, and the default push button's emphasis following the focus.
void setDialogFocus(HWND dialog, HWND control, bool selectAll);
// The heavy border on the push button that has the focus, else on the dialog's default
// (DM_GETDEFID); every other push button plain. The dialog manager's own focus moves call it.
void showDefaultEmphasis(HWND dialog);
// A push button's WM_SETFOCUS or WM_KILLFOCUS, however the focus moved: inside a dialog the
// emphasis follows when the focus came to the button or went on to another of the dialog's
// controls, or the button lost it by being disabled. Focus taken to another window leaves the
// emphasis as it was, and the dialog sets it again when the focus comes back.
void followFocusOfPushButton(HWND button);
// The id that Enter sends: the focused push button's, else DM_GETDEFID's, else IDOK.
WORD defaultCommandId(HWND dialog);
LRESULT dialogCode(HWND control, const MSG* message);

}  // namespace user
