// Pixel storage for bitmaps and windows. Sizes are checked by the callers that take them from
// the program; a surface itself only refuses negative sides.
#include "platform/pixels/surface.h"

#include <algorithm>
#include <cstring>

// Holds pixels row after row with no padding, in 32-bit words: a word a pixel for kXrgb32, a byte
// for the other formats. Writes through setPixel and fill end in markDamaged, which drops the
// derived result and, while tracking is on, adds to the rectangles that takeDamage hands over and
// clears. The initialisers depend on the member order, since stride_ needs width_ and format_, and
// words_ needs stride_.
Surface::Surface(int width, int height, PixelFormat format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      stride_(std::size_t(width_) * std::size_t(bytesPerPixel())),
      words_((stride_ * std::size_t(height_) + 3) / 4),
      damage_(width_, height_) {}

// Tracking ends here too, so a window surface has to call trackDamage again afterwards.
void Surface::renew(int width, int height, PixelFormat format) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  format_ = format;
  stride_ = std::size_t(width_) * std::size_t(bytesPerPixel());
  words_.assign((stride_ * std::size_t(height_) + 3) / 4, 0);
  trackDamage_ = false;
  damage_ = DamageSet(width_, height_);
  derived_.reset();
}

bool Surface::sizeAllowed(int width, int height) {
  // 32767 by 2048 passes with 67,106,816 pixels; 32767 by 2049 exceeds 2^26 and is refused.
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         std::size_t(width) * std::size_t(height) <= kMaxPixels;
}

std::uint32_t Surface::pixel(int x, int y) const {
  if (!contains(x, y)) return 0;
  if (format_ == PixelFormat::kXrgb32) return row32(y)[x];
  return row(y)[x];
}

void Surface::setPixel(int x, int y, std::uint32_t value) {
  if (!contains(x, y)) return;
  if (format_ == PixelFormat::kXrgb32) {
    row32(y)[x] = value & 0x00FFFFFF;
  } else {
    row(y)[x] = std::uint8_t(format_ == PixelFormat::kMono ? value & 1 : value);
  }
  markDamaged(x, y, x + 1, y + 1);
}

void Surface::fill(std::uint32_t value) {
  if (format_ == PixelFormat::kXrgb32) {
    std::fill(words_.begin(), words_.end(), value & 0x00FFFFFF);
  } else {
    auto byte = std::uint8_t(format_ == PixelFormat::kMono ? value & 1 : value);
    // Also fills the up to three spare bytes after the last pixel: 3 by 3 bytes take three words.
    std::memset(words_.data(), byte, words_.size() * 4);
  }
  markAllDamaged();
}

void Surface::markDamaged(int left, int top, int right, int bottom) {
  derived_.reset();
  if (trackDamage_) damage_.add(left, top, right, bottom);
}

std::vector<DamageRect> Surface::takeDamage() { return damage_.take(); }
