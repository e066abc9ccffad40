// A top-level window's own pixels, for the layer's tests and tools that look at what a window
// holds without going through a DC. Null for a stale handle or a child window.
#pragma once

#include "platform/pixels/surface.h"
#include "platform/types.h"

namespace user {

Surface* windowSurface(HWND window);

}  // namespace user
