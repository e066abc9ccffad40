// DialogBox and EndDialog before the dialog manager exists: no dialog can be made, so
// DialogBox fails with -1 as the platform's does when a dialog cannot be created.
#include "platform/user/user.h"

int DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }

BOOL EndDialog(HWND, int) { return FALSE; }
