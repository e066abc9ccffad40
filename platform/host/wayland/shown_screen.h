// The host's own copy of what the layer presented last: the surfaces draw from it whenever the
// compositor lets them, which may be long after the present and after the layer's screen (or
// the window that held it) went. The layer's pixels are read only inside present.
#pragma once

#include <optional>
#include <span>

#include "platform/pixels/surface.h"
#include "platform/types.h"

namespace host {

class ShownScreen {
 public:
  // Copies the `rectangles` of `screen`, clipped to it; all of it when its size or format
  // differs from the copy's.
  void take(const Surface& screen, std::span<const RECT> rectangles);
  // Nothing presented yet, or the screen is made anew: the surfaces draw black.
  void forget() { copy_.reset(); }
  const Surface* picture() const { return copy_ ? &*copy_ : nullptr; }

 private:
  void copyRows(const Surface& screen, int left, int top, int right, int bottom);

  std::optional<Surface> copy_;
};

}  // namespace host
