// The saver's 32 x 32 icon: the fighter's head and raised fist, and its .ico file with one
// 8-bit image and a 1-bit transparency mask.
#pragma once

#include "tools/sheetgen/byte_writer.h"
#include "tools/sheetgen/index_image.h"
#include "tools/sheetgen/palette.h"

namespace sheetgen {

constexpr int kIconSize = 32;

IndexImage RenderIcon(Quantiser& quantiser);

// Index 0 is transparent: its mask bit is set and its colour bits are black.
Bytes PackIcon(const IndexImage& image, const Palette& palette);

}  // namespace sheetgen
