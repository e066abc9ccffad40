// USER's internal questions about windows: their class, their top-level window, where they
// lie on the screen and on their top-level window's surface, which window a point hits, and
// their children. Each takes handles and looks the records up afresh.
#pragma once

#include <vector>

#include "platform/user/user_state.h"

namespace user {

const WindowClass* findClass(LPCSTR name);
bool isTopLevel(const Window& window);
// The window itself for a top-level window, else its top-level ancestor; null when stale.
HWND topLevelOf(HWND window);
// The window's client area in screen pixels.
RECT clientRectOnScreen(HWND window);
RECT windowRectOnScreen(HWND window);
// Where the window's client area lies on its top-level window's surface.
RECT clientRectOnSurface(HWND window);
// The visible, enabled-or-not window under a screen point, deepest child first; null for the
// desktop.
HWND windowFromPoint(POINT point);
std::vector<HWND> childrenOf(HWND window);
// Frame and caption thickness that a style puts around the client area.
RECT frameInsets(DWORD style, DWORD exStyle);
bool visibleOnScreen(HWND window);

}  // namespace user
