// The controls' shared drawing steps and their extra words. Brushes made here are deleted
// before the call returns, so a control's painting leaves no GDI object behind.
#include "platform/user/controls/control_look.h"

#include "platform/user/user_state.h"

namespace user::controls {

void fillSolid(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// The end coordinate is exclusive, as FillRect leaves out the right and bottom edges: x = 3 with
// length 5 fills columns 3 to 7. A zero or negative length draws nothing, so callers may pass a
// remainder that has shrunk away.
void horizontalLine(HDC dc, int x, int y, int length, COLORREF color) {
  if (length > 0) {
    fillSolid(dc, RECT{std::int16_t(x), std::int16_t(y), std::int16_t(x + length),
                       std::int16_t(y + 1)},
              color);
  }
}

void verticalLine(HDC dc, int x, int y, int length, COLORREF color) {
  if (length > 0) {
    fillSolid(dc, RECT{std::int16_t(x), std::int16_t(y), std::int16_t(x + 1),
                       std::int16_t(y + length)},
              color);
  }
}

HFONT selectControlFont(HDC dc, HWND control) {
  const HFONT font(controlWord(control, kFontWord));
  // Null tells the caller that there is nothing to select back.
  return font ? SelectObject(dc, font) : HFONT();
}

WORD controlWord(HWND control, int offset) { return GetWindowWord(control, offset); }

void setControlWord(HWND control, int offset, WORD value) {
  Window* w = find(control);
  // Both bytes of the word must fit: with 6 extra bytes, offset 4 is accepted and 5 ignored. The
  // negative test comes before the cast, which would turn -1 into a huge offset.
  if (w == nullptr || offset < 0 || std::size_t(offset) + 2 > w->extra.size()) return;
  w->extra[std::size_t(offset)] = BYTE(value);
  w->extra[std::size_t(offset) + 1] = BYTE(value >> 8);
}

void repaintNow(HWND control) {
  InvalidateRect(control, nullptr, FALSE);
  UpdateWindow(control);
}

RECT clientRectOf(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  return r;
}

bool enabled(HWND control) { return IsWindowEnabled(control) != 0; }

// SendMessage returns only after the parent has handled the notification, and the parent may
// destroy the control meanwhile, so callers must look up its state again afterwards.
void notifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  const WORD id = GetWindowWord(control, GWW_ID);
  SendMessage(parent, WM_COMMAND, id, MAKELPARAM(control.value, code));
}

LRESULT fontOrTextMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETFONT) return controlWord(control, kFontWord);
  if (message == WM_SETFONT) {
    setControlWord(control, kFontWord, WORD(wParam));
    if (LOWORD(DWORD(lParam)) != 0) repaintNow(control);
    return 0;
  }
  // The default procedure runs first so that the repaint shows the new text.
  const LRESULT result = DefWindowProc(control, message, wParam, lParam);
  repaintNow(control);
  return result;
}

}  // namespace user::controls
