// DialogBox, DialogBoxParam, EndDialog and MapDialogRect: a dialog template resource becomes a
// dialog window with its controls, placed and sized in dialog units of the template's font,
// and runs in a modal loop that dispatches every message of the program (so other windows
// keep their timers) until EndDialog. Templates with menus or classes of their own and
// modeless dialogs are not supported.
#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/host/host.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/strings.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_window.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

using user::DialogData;
using user::DialogTemplate;

// The template's face at its normal weight: "MS Sans Serif" 8 is a 13-pixel cell at 96 dpi.
constexpr int kDialogFontWeight = FW_NORMAL;
constexpr int kPointsPerInch = 72;

HFONT systemFont() { return HFONT(GetStockObject(SYSTEM_FONT)); }

// The template's font at the screen's logical resolution: its character height at 96 dpi,
// scaled, so that the text keeps the proportion to the dialog units that the template was laid
// out for. Null when it names none.
HFONT templateFont(const DialogTemplate& dialog) {
  if (!dialog.pointSize) return nullptr;
  const int heightAt96 = MulDiv(*dialog.pointSize, host::kStandardDpi, kPointsPerInch);
  return CreateFont(-scaledToDpi(heightAt96), 0, 0, 0, kDialogFontWeight, 0, 0, 0, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    VARIABLE_PITCH | FF_SWISS, dialog.faceName.c_str());
}

// Base units: the average character width and the height of the font as it is at 96 dpi,
// scaled to the logical resolution. Measured at the logical size they would follow that size's
// rounding to whole pixels (an average width of 7 pixels at 96 dpi but 12 at 192 for one
// face), and the dialog would grow less than its text.
void measureBaseUnits(HFONT font, DialogData& data) {
  LOGFONT description{};
  GetObject(font, sizeof(description), &description);
  description.lfHeight = INT(MulDiv(description.lfHeight, host::kStandardDpi, logicalDpi()));
  HFONT at96 = CreateFontIndirect(&description);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT previous = SelectObject(dc, at96);
  TEXTMETRIC metrics{};
  if (GetTextMetrics(dc, &metrics) != 0 && metrics.tmAveCharWidth > 0 && metrics.tmHeight > 0) {
    data.baseX = scaledToDpi(metrics.tmAveCharWidth);
    data.baseY = scaledToDpi(metrics.tmHeight);
  } else {
    data.baseX = scaledToDpi(8);
    data.baseY = scaledToDpi(16);
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(at96);
}

RECT toPixels(const DialogData& data, int x, int y, int cx, int cy) {
  return RECT{std::int16_t(MulDiv(x, data.baseX, 4)), std::int16_t(MulDiv(y, data.baseY, 8)),
              std::int16_t(MulDiv(x + cx, data.baseX, 4)),
              std::int16_t(MulDiv(y + cy, data.baseY, 8))};
}

// Where the dialog's window goes: its client area at the template's place, counted from the
// owner's client area unless DS_ABSALIGN, kept on the screen where it fits.
RECT dialogWindowRect(const DialogTemplate& dialog, const DialogData& data, DWORD style,
                      DWORD exStyle, HWND owner) {
  RECT client = toPixels(data, dialog.x, dialog.y, dialog.cx, dialog.cy);
  const RECT frame = user::frameInsets(style, exStyle);
  int left = client.left - frame.left;
  int top = client.top - frame.top;
  const int width = client.right - client.left + frame.left + frame.right;
  const int height = client.bottom - client.top + frame.top + frame.bottom;
  if ((dialog.style & DS_ABSALIGN) == 0 && owner) {
    const RECT origin = user::clientRectOnScreen(owner);
    left += origin.left;
    top += origin.top;
  }
  left = std::max(0, std::min(left, GetSystemMetrics(SM_CXSCREEN) - width));
  top = std::max(0, std::min(top, GetSystemMetrics(SM_CYSCREEN) - height));
  return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(left + width),
              std::int16_t(top + height)};
}

bool createControls(HWND dialog, HINSTANCE instance, const DialogTemplate& dialogTemplate,
                    const DialogData& data) {
  for (const user::DialogItemTemplate& item : dialogTemplate.items) {
    const RECT r = toPixels(data, item.x, item.y, item.cx, item.cy);
    void* creationData =
        item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    HWND control = CreateWindowEx(0, item.className.c_str(), item.text.text.c_str(),
                                  item.style | WS_CHILD, r.left, r.top, r.right - r.left,
                                  r.bottom - r.top, dialog, HMENU(item.id), instance,
                                  creationData);
    if (!control || !IsWindow(dialog)) return false;
    SendMessage(control, WM_SETFONT, data.font.value, FALSE);
    // An ordinal in a static icon's text names the icon of the dialog's module.
    if (item.text.ordinal && (item.style & 0x0F) == SS_ICON &&
        lstrcmpi(item.className.c_str(), "STATIC") == 0) {
      SendMessage(control, STM_SETICON,
                  LoadIcon(instance, MAKEINTRESOURCE(*item.text.ordinal)).value, 0);
    }
  }
  return true;
}

// The template's default push button is the dialog's default (DM_GETDEFID) from the start,
// so that it is still known after the focus has passed over other push buttons.
void rememberTemplateDefault(HWND dialog) {
  std::optional<DialogData> data = user::dialogData(dialog);
  if (!data) return;
  for (HWND control : user::childrenOf(dialog)) {
    if ((user::dialogCode(control, nullptr) & DLGC_DEFPUSHBUTTON) == 0) continue;
    data->defaultId = WORD(GetDlgCtrlID(control));
    data->hasDefaultId = true;
    user::setDialogData(dialog, *data);
    return;
  }
}

}  // namespace

namespace user {

HWND createDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner,
                  DLGPROC procedure, LPARAM initParam) {
  if (!dialogTemplate.className.empty()) return nullptr;
  registerDialogClass();
  owner = topLevelOf(owner);

  DialogData data;
  data.procedure = procedure;
  data.ownFont = templateFont(dialogTemplate);
  data.font = data.ownFont ? data.ownFont : systemFont();
  measureBaseUnits(data.font, data);

  const DWORD style = (dialogTemplate.style | WS_POPUP) & ~(WS_VISIBLE | WS_CHILD);
  DWORD exStyle = (dialogTemplate.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
  // A window owned by a topmost one stays above it.
  if (const Window* o = find(owner); o != nullptr && (o->exStyle & WS_EX_TOPMOST) != 0) {
    exStyle |= WS_EX_TOPMOST;
  }
  const RECT placement = dialogWindowRect(dialogTemplate, data, style, exStyle, owner);
  HWND dialog = CreateWindowEx(exStyle, kDialogClassName, dialogTemplate.caption.c_str(), style,
                               placement.left, placement.top, placement.right - placement.left,
                               placement.bottom - placement.top, owner, nullptr, instance,
                               nullptr);
  if (!dialog) {
    if (data.ownFont) DeleteObject(data.ownFont);
    return nullptr;
  }
  setDialogData(dialog, data);
  if (!createControls(dialog, instance, dialogTemplate, data)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  rememberTemplateDefault(dialog);

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  const LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, first.value, initParam);
  std::optional<DialogData> after = dialogData(dialog);
  if (!after) return nullptr;
  if (after->ended) return dialog;
  // The procedure may have changed the controls: the first tab stop is asked for again.
  if (setFocus != 0) setDialogFocus(dialog, GetNextDlgTabItem(dialog, nullptr, FALSE), true);
  if ((dialogTemplate.style & WS_VISIBLE) != 0 && IsWindow(dialog)) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  return IsWindow(dialog) ? dialog : HWND();
}

int runModalDialog(HWND dialog, HWND owner, INT filterCode) {
  owner = topLevelOf(owner);
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner) != 0;
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  bool quit = false;
  int quitCode = 0;
  // A modal dialog is shown once it is set up, whether its template asks for it or not.
  std::optional<DialogData> initial = dialogData(dialog);
  if (initial && !initial->ended && IsWindowVisible(dialog) == 0) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
  }
  for (;;) {
    std::optional<DialogData> data = dialogData(dialog);
    if (!data || data->ended) break;
    MSG message;
    if (GetMessage(&message, nullptr, 0, 0) == 0) {
      quit = true;
      quitCode = std::int16_t(message.wParam);
      break;
    }
    if (CallMsgFilter(&message, filterCode) != 0) continue;
    if (IsDialogMessage(dialog, &message) == 0) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }
  std::optional<DialogData> data = dialogData(dialog);
  const int result = data && data->ended ? data->result : -1;
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
  if (IsWindow(owner) && IsWindowVisible(owner)) SetActiveWindow(owner);
  DestroyWindow(dialog);
  // The end of the program is for the loop outside: the quit goes back in the queue.
  if (quit) PostQuitMessage(quitCode);
  return result;
}

}  // namespace user

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam) {
  HRSRC resource = FindResource(instance, templateName, RT_DIALOG);
  HGLOBAL loaded = resource ? LoadResource(instance, resource) : HGLOBAL();
  if (!loaded) return -1;
  const void* bytes = LockResource(loaded);
  std::optional<DialogTemplate> parsed;
  if (bytes != nullptr) {
    parsed = user::parseDialogTemplate(
        std::span(static_cast<const BYTE*>(bytes), SizeofResource(instance, resource)));
  }
  GlobalUnlock(loaded);
  FreeResource(loaded);
  if (!parsed) return -1;
  HWND dialog = user::createDialog(instance, *parsed, owner, procedure, initParam);
  if (!dialog) return -1;
  return user::runModalDialog(dialog, owner, MSGF_DIALOGBOX);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure) {
  return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

BOOL EndDialog(HWND dialog, int result) {
  std::optional<DialogData> data = user::dialogData(dialog);
  if (!data) return FALSE;
  data->ended = true;
  data->result = result;
  user::setDialogData(dialog, *data);
  return TRUE;
}

void MapDialogRect(HWND dialog, RECT* rect) {
  std::optional<DialogData> data = user::dialogData(dialog);
  if (!data || rect == nullptr) return;
  *rect = toPixels(*data, rect->left, rect->top, rect->right - rect->left,
                   rect->bottom - rect->top);
}
