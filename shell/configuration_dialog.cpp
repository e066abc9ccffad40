// NOT BUILT YET: the dialog's controls, its settings and its help answer come with the dialog
// manager. Until then the procedure handles no message and leaves each to the default
// processing, and DialogBox cannot show the dialog anyway.
#include "shell/configuration_dialog.h"

BOOL SCREENSAVERCONFIGUREDIALOG(HWND, UINT, WPARAM, LPARAM) { return 0; }
