// Windows as far as drawing needs them: each window has a rectangle on the screen and its own
// surface, which starts as the screen beneath it (the desktop with the windows below composed
// over it), and GetDC hands out a device context over its client area. Window classes,
// procedures, messages and presenting the composed screen are not here yet.
#pragma once

#include <cstddef>

#include "platform/gdi/surface.h"
#include "platform/types.h"

HDC GetDC(HWND window);
// 1 when the DC was released, 0 when it did not belong to the window.
int ReleaseDC(HWND window, HDC dc);
// The client area in client coordinates: left and top 0. An empty rectangle for a stale handle.
void GetClientRect(HWND window, RECT* rect);

namespace user {

// A window at `placement` (screen coordinates), on top of the others, whose client area is
// the whole of it, with a surface in the screen's format. Null when no handle is free or the
// window would be larger than a bitmap may be.
HWND createWindow(const RECT& placement);
BOOL destroyWindow(HWND window);
// The window's pixels; null for a stale handle.
Surface* windowSurface(HWND window);

std::size_t windowCount();
void resetWindows();

}  // namespace user
