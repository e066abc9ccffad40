// Keeps the root's picture in a server pixmap and reads it back with XGetImage, a band of rows
// at a time, turning the server's pixel layout into xRGB: the common 32-bit layout row by row,
// any other true-colour layout through its channel masks.
#include "platform/host/x11/x11_desktop.h"

#include <X11/Xutil.h>

#include <algorithm>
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

constexpr int kBandRows = 64;

bool commonLayout(const XImage& image) {
  return image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF &&
         image.byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
}

void convertBand(XImage& image, Surface& picture, int top) {
  if (commonLayout(image)) {
    for (int y = 0; y < image.height; ++y) {
      std::uint32_t* out = picture.row32(top + y);
      std::memcpy(out, image.data + std::size_t(y) * std::size_t(image.bytes_per_line),
                  std::size_t(image.width) * 4);
      for (int x = 0; x < image.width; ++x) out[x] &= 0xFFFFFF;
    }
    return;
  }
  for (int y = 0; y < image.height; ++y) {
    std::uint32_t* out = picture.row32(top + y);
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(&image, x, y);
      out[x] = channel(pixel, image.red_mask) << 16 | channel(pixel, image.green_mask) << 8 |
               channel(pixel, image.blue_mask);
    }
  }
}

}  // namespace

Pixmap keepRootPicture(Display* display) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, root, &attributes)) return None;
  const Pixmap kept = XCreatePixmap(display, root, unsigned(attributes.width),
                                    unsigned(attributes.height), unsigned(attributes.depth));
  XGCValues values;
  values.subwindow_mode = IncludeInferiors;
  const GC gc = XCreateGC(display, root, GCSubwindowMode, &values);
  XCopyArea(display, root, kept, gc, 0, 0, unsigned(attributes.width),
            unsigned(attributes.height), 0, 0);
  XFreeGC(display, gc);
  XSync(display, False);
  return kept;
}

bool readPicture(Display* display, Pixmap kept, Surface& picture) {
  if (kept == None || picture.format() != PixelFormat::kXrgb32) return false;
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (!XGetGeometry(display, kept, &root, &x, &y, &width, &height, &border, &depth)) return false;
  picture.fill(0);
  const int shared = std::min(picture.width(), int(width));
  const int rows = std::min(picture.height(), int(height));
  // In bands, so that the server's answer never doubles the picture's memory.
  for (int top = 0; top < rows; top += kBandRows) {
    const int band = std::min(kBandRows, rows - top);
    XImage* image =
        XGetImage(display, kept, 0, top, unsigned(shared), unsigned(band), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    // An image of a pixmap carries no visual, so no channel masks: the pixmap was copied from
    // the root, whose visual they are.
    if (image->red_mask == 0 && image->green_mask == 0 && image->blue_mask == 0) {
      const Visual* visual = DefaultVisual(display, DefaultScreen(display));
      image->red_mask = visual->red_mask;
      image->green_mask = visual->green_mask;
      image->blue_mask = visual->blue_mask;
    }
    convertBand(*image, picture, top);
    XDestroyImage(image);
  }
  return true;
}

}  // namespace host
