// Xlib calls on a connection that another library opened and drives (SDL's, which draws the
// covering window): its descriptor for the host's wait, its focus events switched off on the
// cover, and the UnmapNotify that such a library waits for when it destroys a window that died
// with an ancestor and never sends one.
#pragma once

#include <X11/Xlib.h>

namespace host {

int connectionFdOf(Display* display);

// The connection's client stops receiving focus changes of `window` and the keymap state that
// follows each. Another client taking and letting go of the keyboard grab in a loop makes a
// pair of them each time, and a library answers each with round trips: a backlog of them would keep the host from the cover's
// connection for seconds. The cover's grabs do not follow the focus.
void stopFocusEvents(Display* display, Window window);

// Puts an UnmapNotify of `window` back in the connection's queue.
void putBackUnmap(Display* display, Window window);

}  // namespace host
