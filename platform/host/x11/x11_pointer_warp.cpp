// An event's serial is that of the last request the server had read from this connection when
// the event came about, so a warp's report carries the warp's own serial or a later one, and a
// motion with an earlier serial happened before the warp.
#include "platform/host/x11/x11_pointer_warp.h"

namespace host {

void X11PointerWarp::warped(unsigned long serial, double x, double y) {
  warp_ = Warp{serial, x, y};
}

bool X11PointerWarp::ownMotion(unsigned long serial, double x, double y) {
  if (!warp_) return true;
  if (serial < warp_->serial) return false;
  const bool reported = x == warp_->x && y == warp_->y;
  warp_.reset();
  return !reported;
}

}  // namespace host
