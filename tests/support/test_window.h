// A plain visible window for tests and benchmarks that draw into a window without running the
// program: its class paints nothing and leaves every message to DefWindowProc.
#pragma once

#include "platform/user/user.h"
#include "platform/user/window_surface.h"

inline HWND CreateTestWindow(const RECT& placement) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "KavrinTestWindow";
  RegisterClass(&windowClass);  // fails harmlessly when it is registered already
  return CreateWindowEx(0, "KavrinTestWindow", "", WS_POPUP | WS_VISIBLE, placement.left,
                        placement.top, placement.right - placement.left,
                        placement.bottom - placement.top, nullptr, nullptr, nullptr, nullptr);
}
