// What another client drew into the cover's window (any client may draw into any window), or
// the server cleared in it, found through the Damage extension: the owner presents those areas
// again. The owner's own drawing is told here as it reaches the server and taken off the
// damage, so that it is not presented twice. Without the Damage extension nothing is found.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <span>
#include <vector>

#include "platform/types.h"

namespace host {

class X11DrawnOver {
 public:
  // Its damage and region are the connection's: they go when it closes.
  explicit X11DrawnOver(Display* display);

  // Watches `window`, None for none.
  void watch(Window window);
  // The owner drew `areas` into the window, and the server has its drawing.
  void drawn(std::span<const RECT> areas);
  // True when `event` is a damage notice (of any drawable); the areas are read at collect().
  bool handle(const XEvent& event);
  // Adds what was drawn over since the last call to `areas`, which stays at 32 areas or
  // fewer (more become their bounds); true when there was any.
  bool collect(std::vector<RECT>& areas);

 private:
  Display* display_;
  int eventBase_ = -1;
  Damage damage_ = None;
  XserverRegion region_ = None;
  bool noticed_ = false;
};

}  // namespace host
