// The packed device-independent bitmap of the sprite sheet, as bitmap resource 111 holds it:
// a 40-byte BITMAPINFOHEADER, the 256-entry colour table and the RLE8 pixel data.
#pragma once

#include "tools/sheetgen/byte_writer.h"
#include "tools/sheetgen/index_image.h"
#include "tools/sheetgen/palette.h"

namespace sheetgen {

constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;

// A BITMAPINFOHEADER with 1 plane and no resolution.
void PutBitmapInfoHeader(Bytes& out, std::int32_t width, std::int32_t height,
                         std::uint16_t bitCount, std::uint32_t compression, std::uint32_t sizeImage,
                         std::uint32_t coloursUsed);

// The 256 RGBQUAD entries: blue, green, red, reserved.
void PutColourTable(Bytes& out, const Palette& palette);

Bytes PackRle8Dib(const IndexImage& image, const Palette& palette);

}  // namespace sheetgen
