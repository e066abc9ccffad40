// The button procedure: push and default push buttons, the check box and the automatic check
// box, and the group box. A press draws the button down and holds the mouse capture; releasing
// inside it, or letting Space go after pressing it, clicks it: an automatic check box turns
// its check first, then the parent hears BN_CLICKED. A push button's focus messages let the
// dialog manager move the default emphasis. The group box takes neither focus nor input.
// Radio buttons, three-state boxes, owner-drawn buttons and double-clicks are left out.
#include "platform/user/controls/button.h"

#include "platform/user/dialog_manager.h"
#include "platform/user/user_state.h"

namespace user::controls {
namespace {

WORD flags(HWND button) { return controlWord(button, kFlagsWord); }

void setFlag(HWND button, WORD flag, bool on) {
  const WORD old = flags(button);
  setControlWord(button, kFlagsWord, on ? WORD(old | flag) : WORD(old & ~flag));
}

bool hasFlag(HWND button, WORD flag) { return (flags(button) & flag) != 0; }

// Changes the pressed look, painting only when it changed.
void setPushed(HWND button, bool pushed) {
  if (hasFlag(button, kPushedFlag) == pushed) return;
  setFlag(button, kPushedFlag, pushed);
  repaintNow(button);
}

bool inside(HWND button, LPARAM point) {
  const RECT client = clientRectOf(button);
  const auto x = std::int16_t(LOWORD(DWORD(point)));
  const auto y = std::int16_t(HIWORD(DWORD(point)));
  return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void setCheck(HWND button, WPARAM check) {
  const WORD state = check != 0 ? 1 : 0;
  if (controlWord(button, kCheckWord) == state) return;
  setControlWord(button, kCheckWord, state);
  repaintNow(button);
}

// The end of a press: an automatic check box turns, then the parent is told.
void click(HWND button) {
  if (buttonType(button) == BS_AUTOCHECKBOX) {
    setCheck(button, controlWord(button, kCheckWord) == 0 ? 1 : 0);
  }
  notifyParent(button, BN_CLICKED);
}

// Ends a press without a click: the focus left or the button went away mid-press.
void cancelPress(HWND button) {
  if (hasFlag(button, kMouseDownFlag) && GetCapture() == button) ReleaseCapture();
  setFlag(button, kMouseDownFlag | kSpaceDownFlag, false);
  setPushed(button, false);
}

LRESULT dialogCode(HWND button) {
  const DWORD type = buttonType(button);
  if (type == BS_GROUPBOX) return DLGC_STATIC;
  if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  return DLGC_BUTTON;
}

LRESULT state(HWND button) {
  LRESULT result = controlWord(button, kCheckWord) & kStateCheckMask;
  if (hasFlag(button, kPushedFlag)) result |= kStateHighlight;
  if (hasFlag(button, kFocusedFlag)) result |= kStateFocus;
  return result;
}

void setStyle(HWND button, WPARAM style, bool redraw) {
  Window* w = find(button);
  if (w == nullptr) return;
  w->style = (w->style & ~kButtonTypeMask) | (DWORD(style) & kButtonTypeMask);
  if (redraw) repaintNow(button);
}

void paint(HWND button) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(button, &ps);
  if (dc) paintButton(button, dc);
  EndPaint(button, &ps);
}

}  // namespace

DWORD buttonType(HWND button) { return DWORD(GetWindowLong(button, GWL_STYLE)) & kButtonTypeMask; }

bool isPushButton(DWORD type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }

bool isCheckBox(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool groupBox = buttonType(window) == BS_GROUPBOX;
  switch (message) {
    case WM_GETDLGCODE:
      return dialogCode(window);
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the painting covers every pixel it owns
    case WM_SETFOCUS:
      setFlag(window, kFocusedFlag, !groupBox);
      repaintNow(window);
      if (isPushButton(buttonType(window))) followFocusOfPushButton(window);
      return 0;
    case WM_KILLFOCUS:
      setFlag(window, kFocusedFlag, false);
      cancelPress(window);
      repaintNow(window);
      if (isPushButton(buttonType(window))) followFocusOfPushButton(window);
      return 0;
    case WM_ENABLE:
      if (wParam == 0) cancelPress(window);
      repaintNow(window);
      return 0;
    case WM_LBUTTONDOWN:
      if (groupBox || !enabled(window)) return 0;
      setFlag(window, kMouseDownFlag, true);
      SetCapture(window);
      if (GetFocus() != window) SetFocus(window);
      if (find(window) != nullptr && hasFlag(window, kMouseDownFlag)) setPushed(window, true);
      return 0;
    case WM_MOUSEMOVE:
      if (hasFlag(window, kMouseDownFlag)) setPushed(window, inside(window, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!hasFlag(window, kMouseDownFlag)) return 0;
      const bool clicked = inside(window, lParam);
      setFlag(window, kMouseDownFlag, false);
      if (GetCapture() == window) ReleaseCapture();
      setPushed(window, false);
      if (clicked && enabled(window)) click(window);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !groupBox && enabled(window) &&
          !hasFlag(window, kSpaceDownFlag)) {
        setFlag(window, kSpaceDownFlag, true);
        setPushed(window, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && hasFlag(window, kSpaceDownFlag)) {
        setFlag(window, kSpaceDownFlag, false);
        setPushed(window, false);
        if (enabled(window)) click(window);
      }
      return 0;
    case WM_CHAR:
      return 0;  // Space is taken as a key; other characters mean nothing to a button
    case BM_GETCHECK:
      return isCheckBox(buttonType(window)) ? controlWord(window, kCheckWord) : 0;
    case BM_SETCHECK:
      if (isCheckBox(buttonType(window))) setCheck(window, wParam);
      return 0;
    case BM_GETSTATE:
      return state(window);
    case BM_SETSTATE:
      setPushed(window, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      setStyle(window, wParam, LOWORD(DWORD(lParam)) != 0);
      return 0;
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETTEXT:
      return fontOrTextMessage(window, message, wParam, lParam);
    case WM_DESTROY:
      if (GetCapture() == window) ReleaseCapture();
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace user::controls
