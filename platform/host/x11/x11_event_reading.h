// Reading an X connection's events once a wake-up: one read of the socket takes in all that has
// arrived, and the events are then taken from the library's queue alone. Asking the library
// whether events are pending reads the socket again at every ask, one system call an event.
// Writing is left to the caller: nothing here flushes.
#pragma once

#include <X11/Xlib.h>

namespace host {

// Takes in what has arrived on `display`'s connection without waiting; the number of events
// now queued, which XNextEvent hands out without reading again.
inline int readArrivedEvents(Display* display) {
  return XEventsQueued(display, QueuedAfterReading);
}

}  // namespace host
