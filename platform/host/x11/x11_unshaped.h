// Our windows keep no shape another client gives them: a bounding shape with holes, or an empty
// one, would show what is beneath the cover. Servers without the Shape extension have no shapes
// to undo.
#pragma once

#include <X11/Xlib.h>

namespace host {

class X11Unshaped {
 public:
  explicit X11Unshaped(Display* display);

  // Asks for the shape notices of `window` and takes away any shape it has. With `inputToo`
  // its input shape goes as well (the overlay's input shape is a compositing manager's).
  void watch(Window window, bool inputToo);
  // True when `event` is a shape notice; a shaped window of `ours` is made whole again.
  bool handle(const XEvent& event, Window overlay, Window holder, Window window);

 private:
  Display* display_;
  int eventBase_ = -1;
};

}  // namespace host
