// Reads the root window with XGetImage and turns the server's pixel layout into xRGB: the
// common 32-bit layout row by row, any other true-colour layout through its channel masks.
#include "platform/host/sdl/x11_desktop.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstring>

namespace host {
namespace {

// One colour channel of a true-colour pixel, scaled to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  std::uint32_t value = std::uint32_t((pixel & mask) >> shift);
  if (bits >= 8) return value >> (bits - 8);
  // Repeat the top bits into the low ones, so that full intensity stays 255.
  std::uint32_t scaled = 0;
  for (int filled = 0; filled < 8; filled += bits) scaled = (scaled << bits) | value;
  return scaled >> (((8 + bits - 1) / bits) * bits - 8);
}

bool commonLayout(const XImage& image) {
  return image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF &&
         image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
}

}  // namespace

std::optional<Surface> snapshotRoot(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, root, &attributes)) return std::nullopt;
  if (!Surface::sizeAllowed(attributes.width, attributes.height)) return std::nullopt;
  XImage* image = XGetImage(display, root, 0, 0, unsigned(attributes.width),
                            unsigned(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  Surface picture(attributes.width, attributes.height, PixelFormat::kXrgb32);
  if (commonLayout(*image)) {
    for (int y = 0; y < picture.height(); ++y) {
      std::uint32_t* out = picture.row32(y);
      std::memcpy(out, image->data + std::size_t(y) * std::size_t(image->bytes_per_line),
                  std::size_t(picture.width()) * 4);
      for (int x = 0; x < picture.width(); ++x) out[x] &= 0xFFFFFF;
    }
  } else {
    for (int y = 0; y < picture.height(); ++y) {
      std::uint32_t* out = picture.row32(y);
      for (int x = 0; x < picture.width(); ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        out[x] = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                 channel(pixel, image->blue_mask);
      }
    }
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace host
