// Unshaping sets the shape to None, the window's own rectangle; the notice that this causes
// reports the window unshaped and needs no answer.
#include "platform/host/x11/x11_unshaped.h"

#include <X11/extensions/shape.h>

namespace host {

X11Unshaped::X11Unshaped(Display* display) : display_(display) {
  int errorBase = 0;
  if (!XShapeQueryExtension(display_, &eventBase_, &errorBase)) eventBase_ = -1;
}

void X11Unshaped::watch(Window window, bool inputToo) {
  if (eventBase_ < 0 || window == None) return;
  watched_.push_back(Watched{window, inputToo});
  XShapeSelectInput(display_, window, ShapeNotifyMask);
  XShapeCombineMask(display_, window, ShapeBounding, 0, 0, None, ShapeSet);
  if (inputToo) XShapeCombineMask(display_, window, ShapeInput, 0, 0, None, ShapeSet);
}

bool X11Unshaped::handle(const XEvent& event) {
  if (eventBase_ < 0 || event.type != eventBase_ + ShapeNotify) return false;
  const auto& shape = reinterpret_cast<const XShapeEvent&>(event);
  if (!shape.shaped) return true;
  for (const Watched& watched : watched_) {
    if (watched.window != shape.window) continue;
    if (shape.kind == ShapeBounding || (shape.kind == ShapeInput && watched.inputToo)) {
      XShapeCombineMask(display_, shape.window, shape.kind, 0, 0, None, ShapeSet);
    }
  }
  return true;
}

}  // namespace host
