// The static control: text left, centred or right, wrapped at word breaks with the & mnemonic
// underlined (unless SS_NOPREFIX), grey while disabled; or an icon (SS_ICON) drawn at its
// top-left corner, the control sized to the icon. It never takes the focus and ignores input.
// Frames, rectangles, SS_SIMPLE and SS_LEFTNOWORDWRAP are left out.
#include "platform/user/controls/static_control.h"

#include <string>

#include "platform/gdi/icon_image.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/user_state.h"

namespace user::controls {
namespace {

constexpr DWORD kStaticTypeMask = 0x0F;

DWORD staticType(HWND window) { return DWORD(GetWindowLong(window, GWL_STYLE)) & kStaticTypeMask; }

void paintText(HWND window, HDC dc) {
  const RECT client = clientRectOf(window);
  fillSolid(dc, client, kFaceColor);
  const Window* w = find(window);
  if (w == nullptr) return;
  const std::string text = w->text;
  const DWORD style = w->style;
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  const DWORD type = style & kStaticTypeMask;
  if (type == SS_CENTER) format |= DT_CENTER;
  if (type == SS_RIGHT) format |= DT_RIGHT;
  if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
  const HFONT previous = selectControlFont(dc, window);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled(window) ? kTextColor : kGrayTextColor);
  RECT area = client;
  DrawText(dc, text.c_str(), -1, &area, format);
  if (previous) SelectObject(dc, previous);
}

void paintIcon(HWND window, HDC dc) {
  fillSolid(dc, clientRectOf(window), kFaceColor);
  const HICON icon(controlWord(window, kIconWord));
  if (icon) DrawIcon(dc, 0, 0, icon);
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (dc) {
    if (staticType(window) == SS_ICON) {
      paintIcon(window, dc);
    } else {
      paintText(window, dc);
    }
  }
  EndPaint(window, &ps);
}

// An icon static is as big as its icon, whatever size it was made with.
void sizeToIcon(HWND window) {
  const Window* w = find(window);
  if (w == nullptr) return;
  const RECT r = w->windowRect;
  const int side = gdi::drawnIconSide();
  if (r.right - r.left != side || r.bottom - r.top != side) {
    MoveWindow(window, r.left, r.top, side, side, FALSE);
  }
}

LRESULT create(HWND window, LPARAM lParam) {
  if (staticType(window) != SS_ICON) return 0;
  const auto* create = platform::fromFarPointer<CREATESTRUCT>(lParam);
  // A named icon of the program's module, as a template's text can give.
  if (create != nullptr && create->lpszName != nullptr && create->lpszName[0] != 0) {
    setControlWord(window, kIconWord, LoadIcon(create->hInstance, create->lpszName).value);
  }
  sizeToIcon(window);
  return 0;
}

}  // namespace

LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return create(window, lParam);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painting fills the whole control
    case WM_ENABLE:
      repaintNow(window);
      return 0;
    case STM_SETICON: {
      const WORD previous = controlWord(window, kIconWord);
      setControlWord(window, kIconWord, WORD(wParam));
      if (staticType(window) == SS_ICON) sizeToIcon(window);
      repaintNow(window);
      return previous;
    }
    case STM_GETICON:
      return controlWord(window, kIconWord);
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETTEXT:
      return fontOrTextMessage(window, message, wParam, lParam);
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace user::controls
