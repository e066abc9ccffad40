// The layer's screen on Wayland: the box around every output's logical place, as much of it as
// the layer can hold, and where each output's surface sits in it. Outputs that report no size
// yet are left out.
#pragma once

#include <span>

namespace host {

// Logical pixels of the compositor's space (an output's place), or of the screen (a box).
struct PlaceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const PlaceRect&, const PlaceRect&) = default;
};

// The smallest box around every non-empty place; empty when there is none.
PlaceRect boxAroundOutputs(std::span<const PlaceRect> outputs);

// The box as the layer's screen: cut from its right and bottom to the largest bitmap the layer
// makes (each side, and the pixels of both), so that a saver runs over any layout of outputs;
// what is cut off shows black.
PlaceRect layerScreenOf(const PlaceRect& box);

// `output` in the coordinates of a screen whose top-left corner is `box`'s.
PlaceRect placeOnScreen(const PlaceRect& output, const PlaceRect& box);

}  // namespace host
