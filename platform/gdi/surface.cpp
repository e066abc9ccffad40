// Pixel storage for bitmaps and windows. Sizes are checked by the callers that take them from
// the program; a surface itself only refuses negative sides.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstring>

// Keeps pixels in a word vector read by rows, either as 32-bit values or as one byte per pixel,
// and collects the rectangles that changed. Writes through setPixel and fill report their area to
// the damage list, which joins what touches and stays at eight entries or fewer until takeDamage
// empties it. Negative sides become 0, and storage rounds up to whole words: 15 bytes take 4
// words.
Surface::Surface(int width, int height, PixelFormat format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      stride_(std::size_t(width_) * std::size_t(bytesPerPixel())),
      words_((stride_ * std::size_t(height_) + 3) / 4) {}

bool Surface::sizeAllowed(int width, int height) {
  // The product is taken in std::size_t, because two sides that pass separately could overflow an
  // int when multiplied.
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
    // The top byte is dropped, so a value read back compares equal to a plain 0x00RRGGBB colour.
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
    std::memset(words_.data(), byte, words_.size() * 4);
  }
  markAllDamaged();
}

namespace {

constexpr std::size_t kMaxDamageRects = 8;

DamageRect unite(const DamageRect& a, const DamageRect& b) {
  return DamageRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

bool touch(const DamageRect& a, const DamageRect& b) {
  // The comparisons include equality, so rectangles that only share an edge merge too: columns 0
  // to 4 and 4 to 8 become 0 to 8.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

long long area(const DamageRect& r) {
  return (long long)(r.right - r.left) * (long long)(r.bottom - r.top);
}

}  // namespace

void Surface::markDamaged(int left, int top, int right, int bottom) {
  if (!trackDamage_) return;
  DamageRect added{std::max(left, 0), std::max(top, 0), std::min(right, width_),
                   std::min(bottom, height_)};
  if (added.left >= added.right || added.top >= added.bottom) return;
  // Swallow every rectangle the new one touches, until none is left to merge.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = damage_.begin(); it != damage_.end(); ++it) {
      if (touch(*it, added)) {
        added = unite(*it, added);
        damage_.erase(it);
        merged = true;
        // The erase invalidates the iterator and the grown rectangle may now reach entries already
        // passed, so the scan starts again.
        break;
      }
    }
  }
  if (damage_.size() == kMaxDamageRects) {
    // Too many: merge with the one whose union grows least.
    auto best = damage_.begin();
    // Nothing left in the list touches the new rectangle, so growth is never negative and -1 can
    // mean that no candidate has been measured.
    long long bestGrowth = -1;
    for (auto it = damage_.begin(); it != damage_.end(); ++it) {
      long long growth = area(unite(*it, added)) - area(*it) - area(added);
      if (bestGrowth < 0 || growth < bestGrowth) {
        best = it;
        bestGrowth = growth;
      }
    }
    DamageRect merged = unite(*best, added);
    damage_.erase(best);
    // The union may touch other entries, so it goes through merging again; with one entry gone,
    // the list is below its limit and this recursion goes no deeper.
    markDamaged(merged.left, merged.top, merged.right, merged.bottom);
    return;
  }
  damage_.push_back(added);
}

std::vector<DamageRect> Surface::takeDamage() {
  std::vector<DamageRect> taken;
  taken.swap(damage_);
  return taken;
}
