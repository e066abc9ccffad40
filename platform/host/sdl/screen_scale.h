// The whole factor by which a full-screen host enlarges the layer's screen on a big display:
// the layer draws a logical screen of the root's size divided by it, and the host shows each
// logical pixel as a square of that side. Pure arithmetic; presenting is sdl_present.h's.
#pragma once

#include <optional>

namespace host {

// The largest factor a person may ask for.
inline constexpr int kMaxScreenScale = 8;

// The factor for a screen of `width` x `height` pixels at the desktop's `dpi`: `asked` when
// given (1 turns the enlargement off), otherwise 2 from 192 dpi or a smaller side of 2000
// pixels, 1 below. Never so large that the logical screen is under 640 x 480.
int chooseScreenScale(int dpi, int width, int height, std::optional<int> asked);

}  // namespace host
