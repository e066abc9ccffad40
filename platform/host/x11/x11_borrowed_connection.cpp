// Small calls, kept here so that the SDL side makes no Xlib call of its own.
#include "platform/host/x11/x11_borrowed_connection.h"

namespace host {

int connectionFdOf(Display* display) { return ConnectionNumber(display); }

void stopFocusEvents(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return;
  XSelectInput(display, window, attributes.your_event_mask & ~(FocusChangeMask | KeymapStateMask));
  XFlush(display);
}

void putBackUnmap(Display* display, Window window) {
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = display;
  unmapped.xunmap.event = window;
  unmapped.xunmap.window = window;
  XPutBackEvent(display, &unmapped);
}

}  // namespace host
