// The dialog's controls by id: GetDlgItem, GetDlgCtrlID, SendDlgItemMessage, the item texts
// and the buttons' checks (through BM_GETCHECK and BM_SETCHECK), and IsChild. Each works on
// any window with children, as on the platform; nothing here needs a dialog of the layer.
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

HWND GetDlgItem(HWND dialog, int id) {
  for (HWND child : user::childrenOf(dialog)) {
    const user::Window* w = user::find(child);
    if (w != nullptr && w->id == WORD(id)) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND control) {
  const user::Window* w = user::find(control);
  return w != nullptr && !user::isTopLevel(*w) ? std::int16_t(w->id) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int capacity) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    if (buffer != nullptr && capacity > 0) buffer[0] = 0;
    return 0;
  }
  return GetWindowText(control, buffer, capacity);
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL IsChild(HWND parent, HWND window) {
  if (!parent) return FALSE;
  for (const user::Window* w = user::find(window); w != nullptr && !user::isTopLevel(*w);
       w = user::find(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}
