#include "shell/saver_window.h"

#include "common/resource_ids.h"
#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "shell/saver_window_proc.h"

// The class and the window take the instance from gShell.appInstance, which the entry
// routine set to the same handle.
INT CreateSaverWindow([[maybe_unused]] HINSTANCE instance, HINSTANCE previous) {
  if (previous) return 0;

  WNDCLASS saverClass;
  saverClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  saverClass.lpfnWndProc = SCREENSAVERPROC;
  saverClass.hInstance = gShell.appInstance;
  saverClass.hIcon = LoadIcon(gShell.appInstance, MAKEINTRESOURCE(kIconGroup));
  // No class cursor: once the pointer is cleared it stays hidden.
  saverClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
  saverClass.lpszClassName = kSaverClassName;
  if (!RegisterClass(&saverClass)) return 0;

  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  // WM_CREATE runs before CreateWindowEx returns; WS_VISIBLE shows the window.
  gShell.saverWindow = CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE, 0,
                                      0, width, height, nullptr, nullptr, gShell.appInstance,
                                      nullptr);
  return gShell.saverWindow ? 1 : 0;
}
