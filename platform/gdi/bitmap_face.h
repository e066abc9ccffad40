// The bitmap faces that stand in for the platform's raster fonts at 96 dpi, so that dialog
// text is crisp and has the platform's metrics there. Other resolutions, italics and other
// faces or sizes keep the outline faces.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/gdi.h"

namespace gdi {

// A strike file and the cell of the platform's font it stands in for, in pixels.
struct BitmapStandIn {
  std::string path;
  int cellHeight = 0;
  int ascent = 0;
  int pixelsPerEm = 0;
};

// The stand-in for a description at the current logical resolution; none when the resolution,
// face, size or slant has no stand-in or its font package is not installed.
std::optional<BitmapStandIn> bitmapStandIn(const LOGFONT& description);

}  // namespace gdi
