// The sheet's frames and the icon at their true size over a made-up desktop: a light window
// with text, a plain mid-tone desktop, a dark one and a busy picture, so that the outline
// can be judged against every kind of background the saver may run over.
#pragma once

#include "tools/sheetgen/index_image.h"
#include "tools/sheetgen/palette.h"
#include "tools/sheetgen/png.h"
#include "tools/sheetgen/sheet.h"

namespace sheetgen {

constexpr int kBackdropKinds = 4;

// The whole sheet once over each kind of background, one band below the other.
RgbImage SheetOverBackdrops(const SheetArt& art);

// The icon over each kind of background, side by side, with a margin round each.
RgbImage IconOverBackdrops(const IndexImage& icon, const Palette& palette);

}  // namespace sheetgen
