/*
 * Serialises a palette-index picture as a DIB without a file header, field by field through the
 * little-endian writers, so the order of the calls is the layout of the bytes.
 */
#include "tools/sheetgen/dib.h"

#include "tools/sheetgen/rle8.h"

namespace sheetgen {

void PutBitmapInfoHeader(Bytes& out, std::int32_t width, std::int32_t height,
                         std::uint16_t bitCount, std::uint32_t compression, std::uint32_t sizeImage,
                         std::uint32_t coloursUsed) {
  PutU32(out, kBitmapInfoHeaderSize);
  PutI32(out, width);
  // A positive height declares the rows bottom-up, the only order RLE bitmaps allow.
  PutI32(out, height);
  PutU16(out, 1);  // planes
  PutU16(out, bitCount);
  PutU32(out, compression);
  PutU32(out, sizeImage);
  PutI32(out, 0);  // no resolution
  PutI32(out, 0);
  PutU32(out, coloursUsed);
  PutU32(out, coloursUsed);  // every colour used is important
}

void PutColourTable(Bytes& out, const Palette& palette) {
  for (const Rgb8& c : palette.colours) {
    PutU8(out, c.b);
    PutU8(out, c.g);
    PutU8(out, c.r);
    PutU8(out, 0);
  }
}

Bytes PackRle8Dib(const IndexImage& image, const Palette& palette) {
  // The pixels are compressed first because the header, which precedes them, stores their
  // compressed size.
  const Bytes data = EncodeRle8(image);
  Bytes out;
  out.reserve(kBitmapInfoHeaderSize + 4 * 256 + data.size());
  PutBitmapInfoHeader(out, image.width, image.height, 8, BI_RLE8, std::uint32_t(data.size()), 256);
  PutColourTable(out, palette);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace sheetgen
