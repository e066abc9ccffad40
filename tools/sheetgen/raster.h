// Turns a drawing in pixel coordinates (y down) into colours with coverage, by supersampling
// each pixel. Shading uses one light, from the upper left and in front, for every picture,
// and a thin back light along the silhouette's shadowed edge.
#pragma once

#include <vector>

#include "tools/sheetgen/drawing.h"

namespace sheetgen {

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<Rgb> colour;      // mean colour of the covered samples
  std::vector<Rgb> outline;     // mean outline colour of the groups that covered them
  std::vector<float> coverage;  // 0 (background) to 1 (fully covered)
};

struct RasterStyle {
  float outlineWidth = 1.1f;  // in pixels, inside the silhouette of each group
  int samples = 4;            // per pixel along each axis
};

Raster Rasterise(const Drawing& drawing, int width, int height, const RasterStyle& style);

}  // namespace sheetgen
