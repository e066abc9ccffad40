// What every X connection of the host does when the X server goes away (it was stopped, or
// the session ended): there is nothing left to cover or draw on, and Xlib cannot go on with
// the connection, so the process ends with a message and exit code 1.
#pragma once

#include <X11/Xlib.h>

namespace host {

int exitOnLostDisplay(Display* display);

}  // namespace host
