// The properties of one of our windows as they were when the cover took it, put back whenever
// another client changes, adds or deletes one: its name, class and state are what other
// programs, compositing managers among them, go by.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace host {

class X11KeptProperties {
 public:
  // Keeps what `window` has now.
  void take(Display* display, Window window);
  void clear() { kept_.clear(); }
  // Puts `name` back as it was kept (deleted when it was not there), unless it is so already.
  void restore(Display* display, Window window, Atom name) const;

 private:
  struct Property {
    Atom name = None;
    Atom type = None;
    int format = 0;
    int items = 0;
    std::vector<unsigned char> data;  // as Xlib holds it: longs for format 32
  };
  static bool read(Display* display, Window window, Atom name, Property& property);

  std::vector<Property> kept_;
};

}  // namespace host
