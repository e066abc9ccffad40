// Pictures for looking at the sheet: the whole sheet with every frame's rectangle and hot
// spot marked, and enlarged strips of each group of frames with the ground line drawn.
#pragma once

#include <string>
#include <vector>

#include "tools/sheetgen/png.h"
#include "tools/sheetgen/sheet.h"

namespace sheetgen {

struct FrameGroup {
  std::string name;
  std::vector<int> frames;
};

const std::vector<FrameGroup>& FrameGroups();

RgbImage ContactSheet(const SheetArt& art);
RgbImage ZoomStrip(const SheetArt& art, const FrameGroup& group, int zoom);
// A picture of palette indices, enlarged, on the same dark grey.
RgbImage Enlarged(const IndexImage& image, const Palette& palette, int zoom);

}  // namespace sheetgen
