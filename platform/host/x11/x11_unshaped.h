// Our windows keep no shape another client gives them: a bounding shape with holes, or an empty
// one, would show what is beneath the cover. Servers without the Shape extension have no shapes
// to undo.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace host {

class X11Unshaped {
 public:
  explicit X11Unshaped(Display* display);

  // Asks for the shape notices of `window` and takes away any shape it has, now and whenever
  // another client gives it one. With `inputToo` its input shape goes as well (the overlay's
  // input shape is a compositing manager's).
  void watch(Window window, bool inputToo);
  // Stops undoing shapes (the windows are no longer ours to keep).
  void forget() { watched_.clear(); }
  // True when `event` is a shape notice; a watched window that was shaped is made whole again.
  bool handle(const XEvent& event);

 private:
  struct Watched {
    Window window;
    bool inputToo;
  };

  Display* display_;
  int eventBase_ = -1;
  std::vector<Watched> watched_;
};

}  // namespace host
