// One XQueryPointer, keeping only the root's coordinates: the child under the pointer, the
// place in a window and the buttons' and modifiers' state are not asked for by any caller.
#include "platform/host/x11/x11_pointer.h"

namespace host {

PointerPlace pointerPlace(Display* display, Window root) {
  Window rootReturn = None;
  Window child = None;
  int windowX = 0;
  int windowY = 0;
  unsigned mask = 0;
  PointerPlace place;
  place.onThisScreen = XQueryPointer(display, root, &rootReturn, &child, &place.x, &place.y,
                                     &windowX, &windowY, &mask) != 0;
  return place;
}

}  // namespace host
