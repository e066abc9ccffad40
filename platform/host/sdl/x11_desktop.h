// The desktop as the X server shows it: the root window's picture, read before the saver's
// window opens, as the layer's 32-bit xRGB. Xlib only, on whatever connection the caller has.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/gdi/surface.h"

namespace host {

// The root window's picture at its full size; nothing when the server refuses it.
std::optional<Surface> snapshotRoot(Display* display);

}  // namespace host
