// The sprite sheet: every frame of the frame table drawn inside its rectangle, around its
// hot spot, on the transparent black background.
#pragma once

#include "tools/sheetgen/index_image.h"
#include "tools/sheetgen/palette.h"
#include "tools/sheetgen/raster.h"

namespace sheetgen {

struct SheetArt {
  Palette palette;
  IndexImage sheet;  // kSheetWidth x kSheetHeight, rows from the top
};

// The frame whose picture this frame shows: itself, or an earlier frame with the same
// rectangle (the fist-raised pose serves three frames).
int PictureOwner(int frame);

// A drawing mapped into a picture of the given size: `origin` is where the figure's origin
// (hot spot, on the ground line) lands, `scale` pixels per figure unit, mirrored so that
// forward is toward smaller x.
IndexImage Paint(const Drawing& figure, int width, int height, Vec2 origin, float scale,
                 Quantiser& quantiser);

// One frame's picture at its own size.
IndexImage RenderFrame(int frame, Quantiser& quantiser);

SheetArt RenderSheet();

// True when a figure pixel lies on the picture's outermost rows or columns, which means the
// figure is probably cut off by its rectangle.
bool TouchesEdge(const IndexImage& picture);

}  // namespace sheetgen
