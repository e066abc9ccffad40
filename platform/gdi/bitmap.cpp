// Device-format bitmaps: compatible with a DC (the screen's format, or monochrome for a
// memory DC that holds a monochrome bitmap) or made from the platform's packed rows.
// Colour bitmaps from bits take the screen's own layouts (8 or 32 bits); others are refused.
#include <cstring>

#include "platform/gdi/gdi_state.h"

namespace {

// Copies the platform's packed rows, each padded to a whole 16-bit word, into the surface.
void loadBits(Surface& surface, const BYTE* bits) {
  int width = surface.width();
  for (int y = 0; y < surface.height(); ++y) {
    switch (surface.format()) {
      case PixelFormat::kMono: {
        const BYTE* row = bits + std::size_t(y) * std::size_t((width + 15) / 16 * 2);
        std::uint8_t* out = surface.row(y);
        for (int x = 0; x < width; ++x) out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
        break;
      }
      case PixelFormat::kIndex8:
        std::memcpy(surface.row(y), bits + std::size_t(y) * std::size_t((width + 1) / 2 * 2),
                    std::size_t(width));
        break;
      case PixelFormat::kXrgb32: {
        const BYTE* row = bits + std::size_t(y) * std::size_t(width) * 4;
        std::uint32_t* out = surface.row32(y);
        for (int x = 0; x < width; ++x) {
          const BYTE* p = row + std::size_t(x) * 4;
          out[x] = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
        }
        break;
      }
    }
  }
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  DeviceContext* dc = findDc(handle);
  width = std::int16_t(width);
  height = std::int16_t(height);
  if (!dc || !Surface::sizeAllowed(width, height)) return nullptr;
  return HBITMAP(addBlankBitmap(width, height, dc->surface->format()));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  width = std::int16_t(width);
  height = std::int16_t(height);
  if (!Surface::sizeAllowed(width, height) || planes != 1) return nullptr;
  PixelFormat format;
  switch (bitsPerPixel) {
    case 1:
      format = PixelFormat::kMono;
      break;
    case 8:
      format = PixelFormat::kIndex8;
      break;
    case 32:
      format = PixelFormat::kXrgb32;
      break;
    default:
      return nullptr;
  }
  HBITMAP bitmap(addBlankBitmap(width, height, format));
  if (bitmap && bits != nullptr) {
    loadBits(*findData<BitmapData>(bitmap.value)->surface, static_cast<const BYTE*>(bits));
  }
  return bitmap;
}
