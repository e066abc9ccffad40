// The desktop as the X server showed it before the saver's window opened: the root window's
// picture kept in a pixmap on the server (so the saver holds no copy of its own), read back as
// the layer's 32-bit xRGB on demand. Xlib only, on whatever connection the caller has.
#pragma once

#include <X11/Xlib.h>

#include "platform/pixels/surface.h"

namespace host {

// Copies the root window, with every window on it, into a new pixmap; None when the server
// refuses. The caller frees it with XFreePixmap.
Pixmap keepRootPicture(Display* display);

// Reads the pixmap (as large as the root was) into `picture` (32-bit xRGB; the part they share,
// the rest black); false when the server refuses.
bool readPicture(Display* display, Pixmap kept, Surface& picture);

}  // namespace host
