// Scales a desktop picture to the recorded screen's size: an area average on each side that
// shrinks, so that fine detail such as text is averaged rather than dropped, and bilinear
// interpolation on each side that grows. Colours only; the top byte of a pixel comes out 0.
#pragma once

#include "platform/pixels/surface.h"

namespace record {

// `picture` (32-bit) resampled to width × height, both at least 1.
Surface fitted(const Surface& picture, int width, int height);

}  // namespace record
