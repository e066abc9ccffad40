// The dialog manager's keyboard interface: IsDialogMessage with Tab and Shift+Tab through the
// tab stops, arrows within a group, Enter for the default button, Escape for IDCANCEL and the
// "&" mnemonics, each left to a control that asks for the key with WM_GETDLGCODE; the tab and
// group orders; and the default push button's emphasis following the focus. Radio-button
// groups' checks and accelerators of menus are not here.
#include <cctype>

#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_window.h"
#include "platform/user/key_state.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

using user::childrenOf;

DWORD styleOf(HWND window) { return DWORD(GetWindowLong(window, GWL_STYLE)); }

// Visible and enabled by its own style: a dialog still hidden has its tab order too.
bool usable(HWND control) {
  return (styleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool isPushButton(LRESULT code) {
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The position of `control` among the children, or -1.
int indexOf(const std::vector<HWND>& children, HWND control) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i] == control) return int(i);
  }
  return -1;
}

// The next child after position `from` (or before it) that passes `accept`, wrapping around;
// `from` -1 starts before the first (or after the last).
template <class Accept>
HWND step(const std::vector<HWND>& children, int from, bool previous, Accept accept) {
  const int count = int(children.size());
  if (count == 0) return nullptr;
  int at = from < 0 ? (previous ? count : -1) : from;
  for (int n = 0; n < count; ++n) {
    at = previous ? (at - 1 + count) % count : (at + 1) % count;
    if (accept(children[std::size_t(at)])) return children[std::size_t(at)];
  }
  return nullptr;
}

// The first character after a single "&" of the text, lower-cased; 0 when there is none.
char mnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

std::string textOf(HWND window) {
  char buffer[256] = {};
  GetWindowText(window, buffer, sizeof buffer);
  return buffer;
}

void command(HWND dialog, WORD id) {
  HWND control = GetDlgItem(dialog, id);
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control.value, BN_CLICKED));
}

// A click on a button from the keyboard: the button's own Space handling.
void pressButton(HWND button) {
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 1);
  if (IsWindow(button)) SendMessage(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0000001u));
}

// A control whose mnemonic matches `c`, searched from the one after the focus and wrapping.
bool mnemonic(HWND dialog, HWND focus, char c) {
  c = char(std::tolower(static_cast<unsigned char>(c)));
  if (c == 0) return false;
  std::vector<HWND> children = childrenOf(dialog);
  HWND match = step(children, indexOf(children, focus), false, [&](HWND control) {
    const LRESULT code = user::dialogCode(control, nullptr);
    if ((code & DLGC_STATIC) != 0 && (styleOf(control) & SS_NOPREFIX) != 0) return false;
    return usable(control) && mnemonicOf(textOf(control)) == c;
  });
  if (!match) return false;
  const LRESULT code = user::dialogCode(match, nullptr);
  if ((code & DLGC_STATIC) != 0) {
    // A label gives the focus to the control that follows it.
    if (HWND next = GetNextDlgTabItem(dialog, match, FALSE)) user::setDialogFocus(dialog, next, true);
    return true;
  }
  user::setDialogFocus(dialog, match, true);
  if ((code & DLGC_BUTTON) != 0 && IsWindow(match)) pressButton(match);
  return true;
}

void dispatch(MSG* message) {
  TranslateMessage(message);
  DispatchMessage(message);
}

bool dialogKey(HWND dialog, MSG* message, LRESULT code) {
  HWND focus = message->hwnd;
  switch (message->wParam) {
    case VK_TAB: {
      if ((code & DLGC_WANTTAB) != 0) return false;
      HWND next = GetNextDlgTabItem(dialog, focus == dialog ? HWND() : focus,
                                    user::keyDown(VK_SHIFT) ? TRUE : FALSE);
      if (next) user::setDialogFocus(dialog, next, true);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if ((code & DLGC_WANTARROWS) != 0 || focus == dialog) return false;
      const bool previous = message->wParam == VK_LEFT || message->wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
      if (next && next != focus) user::setDialogFocus(dialog, next, true);
      return true;
    }
    case VK_RETURN: {
      const WORD id = user::defaultCommandId(dialog);
      HWND button = GetDlgItem(dialog, id);
      if (!button || IsWindowEnabled(button) != 0) command(dialog, id);
      return true;
    }
    case VK_ESCAPE:
      command(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace user {

LRESULT dialogCode(HWND control, const MSG* message) {
  return SendMessage(control, WM_GETDLGCODE, 0,
                     message != nullptr ? platform::toFarPointer(message) : 0);
}

void setDialogFocus(HWND dialog, HWND control, bool selectAll) {
  if (control) {
    SetFocus(control);
    if (selectAll && IsWindow(control) && (dialogCode(control, nullptr) & DLGC_HASSETSEL) != 0) {
      SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    }
  }
  showDefaultEmphasis(dialog);
}

void showDefaultEmphasis(HWND dialog) {
  // The push button with the focus looks like the default; else the dialog's default does.
  HWND focus = GetFocus();
  const bool focusIsButton = IsChild(dialog, focus) != 0 && isPushButton(dialogCode(focus, nullptr));
  const WORD id = LOWORD(DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)));
  HWND emphasised = focusIsButton ? focus : GetDlgItem(dialog, id);
  for (HWND child : childrenOf(dialog)) {
    const LRESULT code = dialogCode(child, nullptr);
    if (!isPushButton(code)) continue;
    const bool wantDefault = child == emphasised;
    if (wantDefault != ((code & DLGC_DEFPUSHBUTTON) != 0)) {
      SendMessage(child, BM_SETSTYLE, wantDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
  }
}

void followFocusOfPushButton(HWND button) {
  const Window* w = find(button);
  if (w == nullptr || isTopLevel(*w) || !isDialog(w->parent)) return;
  const HWND dialog = w->parent;
  // Where the focus is now: on the button itself, on another control, or nowhere.
  const Window* focus = find(GetFocus());
  const bool onAControl = focus != nullptr && !isTopLevel(*focus) && focus->parent == dialog;
  const bool disabledWithTheFocus = !GetFocus() && IsWindowEnabled(button) == 0;
  if (onAControl || disabledWithTheFocus) showDefaultEmphasis(dialog);
}

WORD defaultCommandId(HWND dialog) {
  HWND focus = GetFocus();
  if (IsChild(dialog, focus) != 0 && isPushButton(dialogCode(focus, nullptr))) {
    return WORD(GetDlgCtrlID(focus));
  }
  const DWORD result = DWORD(SendMessage(dialog, DM_GETDEFID, 0, 0));
  return HIWORD(result) == DC_HASDEFID ? LOWORD(result) : IDOK;
}

}  // namespace user

BOOL IsDialogMessage(HWND dialog, MSG* message) {
  if (message == nullptr || !IsWindow(dialog) ||
      (message->hwnd != dialog && IsChild(dialog, message->hwnd) == 0)) {
    return FALSE;
  }
  switch (message->message) {
    case WM_KEYDOWN: {
      const LRESULT code = message->hwnd == dialog ? 0 : user::dialogCode(message->hwnd, message);
      if ((code & DLGC_WANTALLKEYS) == 0 && dialogKey(dialog, message, code)) return TRUE;
      break;
    }
    case WM_CHAR: {
      const LRESULT code = message->hwnd == dialog ? 0 : user::dialogCode(message->hwnd, message);
      if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) == 0 &&
          mnemonic(dialog, message->hwnd, char(message->wParam))) {
        return TRUE;
      }
      break;
    }
    case WM_SYSCHAR:
      if (mnemonic(dialog, message->hwnd, char(message->wParam))) return TRUE;
      break;
    default:
      break;
  }
  dispatch(message);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = childrenOf(dialog);
  HWND next = step(children, indexOf(children, control), previous != 0, [](HWND c) {
    return (styleOf(c) & WS_TABSTOP) != 0 && usable(c);
  });
  return next ? next : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = childrenOf(dialog);
  const int at = indexOf(children, control);
  if (at < 0) return control;
  // The group runs from a WS_GROUP control up to the next one.
  int first = at;
  while (first > 0 && (styleOf(children[std::size_t(first)]) & WS_GROUP) == 0) --first;
  int end = at + 1;
  while (end < int(children.size()) && (styleOf(children[std::size_t(end)]) & WS_GROUP) == 0) {
    ++end;
  }
  std::vector<HWND> group(children.begin() + first, children.begin() + end);
  HWND next = step(group, at - first, previous != 0, [](HWND c) {
    return usable(c) && (user::dialogCode(c, nullptr) & DLGC_STATIC) == 0;
  });
  return next ? next : control;
}
