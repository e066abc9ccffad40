// DefWindowProc: what the platform does with a message that the program leaves to it. Close
// requests destroy the window, painting validates it after asking for its background to be
// erased, activation gives it the focus, system commands are carried out as far as this layer
// has them (SC_CLOSE closes; Alt+F4 asks for SC_CLOSE; Alt+Space and a click on the box open
// the system menu; SC_MOVE moves the window by the keyboard). The task list, sizing and menu
// bars are not here: those commands do nothing. A greyed item of the system menu stops its
// command; the frame and caption are drawn by non_client.cpp.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/non_client.h"
#include "platform/user/keyboard_move.h"
#include "platform/user/system_menu.h"
#include "platform/user/system_menu_popup.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

LRESULT eraseBackground(HWND window, HDC dc) {
  const user::Window* w = user::find(window);
  if (w == nullptr) return 0;
  const user::WindowClass* windowClass = user::findClass(w->className.c_str());
  if (windowClass == nullptr || !windowClass->background) return 0;
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, windowClass->background);
  return 1;
}

LRESULT systemCommand(HWND window, WPARAM command, LPARAM lParam) {
  const WPARAM which = command & 0xFFF0;
  if (!user::systemCommandEnabled(window, which)) return 0;
  switch (which) {
    case SC_CLOSE:
      SendMessage(window, WM_CLOSE, 0, 0);
      break;
    case SC_KEYMENU:
      // Alt+Space: the system menu; the menu bar that Alt alone opens is not here.
      if (LOWORD(DWORD(lParam)) == ' ') user::trackSystemMenu(window, false);
      break;
    case SC_MOUSEMENU:
      user::trackSystemMenu(window, true);
      break;
    case SC_MOVE:
      user::moveByKeyboard(window);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT copyText(HWND window, WPARAM capacity, LPARAM buffer) {
  const user::Window* w = user::find(window);
  char* out = platform::fromFarPointer<char>(buffer);
  if (w == nullptr || out == nullptr || capacity == 0) return 0;
  const std::size_t count = std::min<std::size_t>(w->text.size(), capacity - 1u);
  std::memcpy(out, w->text.data(), count);
  out[count] = 0;
  return LRESULT(count);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return 1;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return eraseBackground(window, HDC(wParam));
    case WM_NCACTIVATE:
      user::paintNonClient(window, wParam != 0);
      return 1;
    case WM_NCPAINT:
      user::paintNonClient(window, user::drawnActive(window));
      return 0;
    case WM_SHOWWINDOW:
    case WM_SIZE:
      if (message == WM_SIZE || wParam != 0) SendMessage(window, WM_NCPAINT, 0, 0);
      return 0;
    case WM_NCDESTROY:
      user::forgetSystemMenu(window);
      return 0;
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE) SetFocus(window);
      return 0;
    case WM_SETCURSOR: {
      const user::Window* w = user::find(window);
      const user::WindowClass* windowClass =
          w != nullptr ? user::findClass(w->className.c_str()) : nullptr;
      if (windowClass != nullptr && windowClass->cursor) SetCursor(windowClass->cursor);
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (DWORD(lParam) & (1u << 29)) != 0) {
        HWND top = user::topLevelOf(window);
        if (top && user::systemCommandEnabled(top, SC_CLOSE)) {
          PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
      }
      return 0;
    case WM_SYSCHAR:
      // Alt+Space asks the top-level window for its system menu.
      if (wParam == ' ') {
        if (HWND top = user::topLevelOf(window)) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      }
      return 0;
    case WM_SYSCOMMAND:
      return systemCommand(window, wParam, lParam);
    case WM_SETTEXT: {
      user::Window* w = user::find(window);
      if (w == nullptr) return 0;
      const char* text = platform::fromFarPointer<const char>(lParam);
      w->text = text != nullptr ? text : "";
      SendMessage(window, WM_NCPAINT, 0, 0);
      return 1;
    }
    case WM_GETTEXT:
      return copyText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: {
      const user::Window* w = user::find(window);
      return w != nullptr ? LRESULT(w->text.size()) : 0;
    }
    default:
      return 0;
  }
}
