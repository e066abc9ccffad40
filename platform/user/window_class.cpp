// RegisterClass and UnregisterClass: classes of the program's own windows, found by name
// regardless of case. Class extra bytes and the platform's global classes are not here.
#include "platform/kernel/strings.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

BOOL RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr || user::findClass(windowClass->lpszClassName)) {
    return FALSE;
  }
  user::state().classes.push_back(user::WindowClass{
      windowClass->lpszClassName, windowClass->style, windowClass->lpfnWndProc,
      windowClass->hInstance, windowClass->hIcon, windowClass->hCursor,
      windowClass->hbrBackground, std::max(0, windowClass->cbWndExtra)});
  return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
  auto& classes = user::state().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (className != nullptr && lstrcmpi(it->name.c_str(), className) == 0 &&
        it->instance == instance) {
      classes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

namespace user {

const WindowClass* findClass(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (const WindowClass& c : state().classes) {
    if (lstrcmpi(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

}  // namespace user
