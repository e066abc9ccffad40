// Xlib calls on a connection that another library opened and drives (SDL's, which draws the
// covering window): its descriptor for the host's wait, and the UnmapNotify that such a
// library waits for when it destroys a window that died with an ancestor and never sends one.
#pragma once

#include <X11/Xlib.h>

namespace host {

int connectionFdOf(Display* display);

// Puts an UnmapNotify of `window` back in the connection's queue.
void putBackUnmap(Display* display, Window window);

}  // namespace host
