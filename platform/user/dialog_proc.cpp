// DefDlgProc: the dialog procedure first, then the dialog manager's default processing for
// what it left (returned 0): the grey face, Close as IDCANCEL, the default button id, focus
// moves by WM_NEXTDLGCTL and the focus kept across deactivation. A message the procedure
// handled returns what the platform keeps as the message result (0 here: nothing sets it),
// except for those whose result is the procedure's own value.
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_window.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

using user::DialogData;

// WM_CTLCOLOR's kinds in the high word of lParam.
constexpr WORD kColorEdit = 1;
constexpr WORD kColorListBox = 2;

const COLORREF kFace = RGB(192, 192, 192);

bool resultIsTheProceduresValue(UINT message) {
  return message == WM_CTLCOLOR || message == WM_INITDIALOG;
}

bool isChildControl(HWND dialog, HWND control) {
  return control && control != dialog && IsChild(dialog, control) != 0;
}

bool canTakeFocus(HWND control) {
  return (DWORD(GetWindowLong(control, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

void saveFocus(HWND dialog) {
  std::optional<DialogData> data = user::dialogData(dialog);
  HWND focus = GetFocus();
  if (data && isChildControl(dialog, focus)) {
    data->savedFocus = focus;
    user::setDialogData(dialog, *data);
  }
}

void restoreFocus(HWND dialog) {
  std::optional<DialogData> data = user::dialogData(dialog);
  if (!data || isChildControl(dialog, GetFocus())) return;
  HWND target = data->savedFocus;
  if (!isChildControl(dialog, target) || !canTakeFocus(target)) {
    target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  }
  if (target) user::setDialogFocus(dialog, target, false);
}

LRESULT defaultId(HWND dialog) {
  std::optional<DialogData> data = user::dialogData(dialog);
  if (!data) return 0;
  return data->hasDefaultId ? MAKELPARAM(data->defaultId, DC_HASDEFID) : 0;
}

void setDefaultId(HWND dialog, WORD id) {
  std::optional<DialogData> data = user::dialogData(dialog);
  if (!data) return;
  data->defaultId = id;
  data->hasDefaultId = true;
  user::setDialogData(dialog, *data);
  // The emphasis moves to the new default unless a push button has the focus.
  HWND focus = GetFocus();
  user::setDialogFocus(dialog, isChildControl(dialog, focus) ? focus : HWND(), false);
}

void nextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(DWORD(lParam)) != 0) {
    HWND control(wParam);
    if (isChildControl(dialog, control)) user::setDialogFocus(dialog, control, false);
    return;
  }
  HWND focus = GetFocus();
  HWND next = GetNextDlgTabItem(dialog, isChildControl(dialog, focus) ? focus : HWND(),
                                wParam != 0 ? TRUE : FALSE);
  if (next) user::setDialogFocus(dialog, next, true);
}

// The face under the controls. Those with a 1-pixel border (drawn with their non-client area
// when they were shown) are left out; the others paint again over the fresh face, whatever
// order the windows' paints come in.
LRESULT eraseFace(HWND dialog, HDC dc) {
  RECT client;
  GetClientRect(dialog, &client);
  std::vector<HWND> repaint;
  for (HWND child : user::childrenOf(dialog)) {
    const user::Window* c = user::find(child);
    if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
    if ((c->style & WS_BORDER) != 0) {
      ExcludeClipRect(dc, c->windowRect.left, c->windowRect.top, c->windowRect.right,
                      c->windowRect.bottom);
    } else {
      repaint.push_back(child);
    }
  }
  FillRect(dc, &client, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  SelectClipRgn(dc, nullptr);
  for (HWND child : repaint) InvalidateRect(child, nullptr, TRUE);
  return 1;
}

LRESULT controlColor(WPARAM wParam, LPARAM lParam) {
  HDC dc(wParam);
  const WORD kind = HIWORD(DWORD(lParam));
  const bool field = kind == kColorEdit || kind == kColorListBox;
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, field ? RGB(255, 255, 255) : kFace);
  return HGDIOBJ(GetStockObject(field ? WHITE_BRUSH : LTGRAY_BRUSH)).value;
}

void closeAsCancel(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel && IsWindowEnabled(cancel) == 0) return;
  PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel.value, BN_CLICKED));
}

}  // namespace

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::optional<DialogData> data = user::dialogData(dialog); data && data->procedure) {
    const BOOL handled = data->procedure(dialog, message, wParam, lParam);
    if (handled != 0) return resultIsTheProceduresValue(message) ? LRESULT(handled) : 0;
  }
  switch (message) {
    case WM_INITDIALOG:
      return 0;
    case WM_ERASEBKGND:
      return eraseFace(dialog, HDC(wParam));
    case WM_CTLCOLOR:
      return controlColor(wParam, lParam);
    case WM_CLOSE:
      closeAsCancel(dialog);
      return 0;
    case DM_GETDEFID:
      return defaultId(dialog);
    case DM_SETDEFID:
      setDefaultId(dialog, WORD(wParam));
      return TRUE;
    case WM_NEXTDLGCTL:
      nextControl(dialog, wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      if (wParam == WA_INACTIVE) {
        saveFocus(dialog);
      } else {
        restoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS:
      restoreFocus(dialog);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam == 0) saveFocus(dialog);
      return DefWindowProc(dialog, message, wParam, lParam);
    case WM_GETFONT: {
      std::optional<DialogData> data = user::dialogData(dialog);
      return data ? LRESULT(data->font.value) : 0;
    }
    case WM_NCDESTROY: {
      std::optional<DialogData> data = user::dialogData(dialog);
      if (data && data->ownFont) {
        DeleteObject(data->ownFont);
        data->ownFont = nullptr;
        data->font = HFONT(GetStockObject(SYSTEM_FONT));
        user::setDialogData(dialog, *data);
      }
      return DefWindowProc(dialog, message, wParam, lParam);
    }
    default:
      return DefWindowProc(dialog, message, wParam, lParam);
  }
}
