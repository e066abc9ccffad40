// What the layer's GDI holds alive, for tests that prove a run leaks nothing, and the reset
// that a test uses to start from program-start state. Stock objects are not counted.
#pragma once

#include <cstddef>

namespace gdi {

struct LiveObjects {
  std::size_t deviceContexts = 0;
  std::size_t bitmaps = 0;
  std::size_t brushes = 0;
  std::size_t pens = 0;
  std::size_t fonts = 0;
  std::size_t palettes = 0;
  std::size_t regions = 0;
  friend bool operator==(const LiveObjects&, const LiveObjects&) = default;
};

LiveObjects liveObjects();

// Drops every DC and object and every icon picture, makes the stock objects anew and gives the
// system palette back its static colours. The display's format and size are the machine's and stay.
void reset();

}  // namespace gdi
