// Telling the host which top-level windows show, where, and under which title, for a host that
// gives each its own window (the SDL host outside the cover); and the host's reports that the
// user pressed or dragged one. What the windows show still reaches the host through the composed screen.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace user {

// Sends the visible top-level windows to the host when they, their places, titles or the
// active one changed since it was last told, and marks the screen beneath a window the host
// has not shown yet, so that its pixels are presented.
void arrangeHostWindows();
// The window the host knows as `id`, while it is a visible top-level window; else null.
HWND hostWindowHandle(std::uint32_t id);
// The user dragged the host window `id` so that its top-left corner lies at x, y.
void hostWindowMoved(std::uint32_t id, int x, int y);

}  // namespace user
