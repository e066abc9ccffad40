// Two small calls, kept here so that the SDL side makes no Xlib call of its own.
#include "platform/host/x11/x11_borrowed_connection.h"

namespace host {

int connectionFdOf(Display* display) { return ConnectionNumber(display); }

void putBackUnmap(Display* display, Window window) {
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = display;
  unmapped.xunmap.event = window;
  unmapped.xunmap.window = window;
  XPutBackEvent(display, &unmapped);
}

}  // namespace host
