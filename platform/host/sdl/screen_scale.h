// The whole factor by which a full-screen host enlarges the layer's screen on a big display:
// the layer draws a logical screen of the root's size divided by it, and the host shows each
// logical pixel as a square of that side; the desktop's picture is taken down to the logical
// size by averaging. Presenting is sdl_present.h's.
#pragma once

#include <optional>

#include "platform/pixels/surface.h"

namespace host {

// The largest factor a person may ask for.
inline constexpr int kMaxScreenScale = 8;

// The factor for a screen of `width` x `height` pixels at the desktop's `dpi`: `asked` when
// given (1 turns the enlargement off), otherwise 2 from 192 dpi or a smaller side of 2000
// pixels, 1 below. Never so large that the logical screen is under 640 x 480.
int chooseScreenScale(int dpi, int width, int height, std::optional<int> asked);

// `logical` (32-bit) from `whole` (32-bit, `scale` times larger): each pixel the average of the
// `scale` x `scale` square it covers, channel by channel, rounded to nearest. Pixels of
// `logical` whose square lies outside `whole` become black.
void shrinkByAveraging(const Surface& whole, int scale, Surface& logical);

}  // namespace host
