// The layer's dialog window class and what a dialog keeps in its window's extra bytes: its
// procedure, its result and whether EndDialog was called, its font and base units, the
// default button and the control that had the focus. Building and running dialogs is
// dialog_box.cpp's; the default processing is DefDlgProc's.
#pragma once

#include <optional>

#include "platform/user/user.h"

namespace user {

inline constexpr char kDialogClassName[] = "#32770";

struct DialogData {
  DLGPROC procedure = nullptr;
  int result = 0;
  bool ended = false;
  // Made from the template's font, deleted with the dialog; null when it uses the system font.
  HFONT ownFont;
  HFONT font;
  int baseX = 1;
  int baseY = 1;
  // The dialog's default push button: the template's, until DM_SETDEFID names another. It
  // stays the default while a push button with the focus is drawn as one.
  WORD defaultId = IDOK;
  bool hasDefaultId = false;
  HWND savedFocus;
};

// Null for a window that is not one of the layer's dialogs.
std::optional<DialogData> dialogData(HWND window);
void setDialogData(HWND window, const DialogData& data);
bool isDialog(HWND window);

// The dialog class, when it is not registered yet; every dialog's making starts with it, so
// that a reset layer has it again.
void registerDialogClass();

}  // namespace user
