// Where the pointer is, as the X server answers XQueryPointer: its place in root coordinates
// and whether it is on the screen of the root asked about. Xlib only, on whatever connection
// the caller has; moving and grabbing the pointer are the cover's and the grabs'.
#pragma once

#include <X11/Xlib.h>

namespace host {

struct PointerPlace {
  int x = 0;
  int y = 0;
  // False when the pointer is on another screen: x and y are then its place on that one.
  bool onThisScreen = false;
};

// 0, 0 and not on this screen when the server gives no answer.
PointerPlace pointerPlace(Display* display, Window root);

}  // namespace host
