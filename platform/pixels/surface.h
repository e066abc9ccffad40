// A rectangle of pixels, rows top-down, in one of the layer's three formats. Monochrome
// pixels are kept one byte each (0 black, 1 white) so that every blit works on whole bytes;
// packed monochrome rows appear only where the platform hands them in (CreateBitmap).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/pixels/damage_set.h"

enum class PixelFormat : std::uint8_t {
  kXrgb32,  // the true-colour screen: 0x00RRGGBB, the top byte always 0
  kIndex8,  // the palette screen: indices into the system palette
  kMono,    // monochrome bitmaps: 0 or 1
};

class Surface {
 public:
  // A side below 0 counts as 0; the caller keeps sizes sane (see kMaxSide, kMaxPixels).
  Surface(int width, int height, PixelFormat format);

  // The largest bitmap the layer makes: 16-bit sides, and at most 256 MiB of pixels.
  static constexpr int kMaxSide = 32767;
  static constexpr std::size_t kMaxPixels = std::size_t(1) << 26;
  static bool sizeAllowed(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == PixelFormat::kXrgb32 ? 4 : 1; }
  std::size_t stride() const { return stride_; }

  std::uint8_t* row(int y) { return bytes() + std::size_t(y) * stride_; }
  const std::uint8_t* row(int y) const { return bytes() + std::size_t(y) * stride_; }
  std::uint32_t* row32(int y) { return words_.data() + std::size_t(y) * std::size_t(width_); }
  const std::uint32_t* row32(int y) const {
    return words_.data() + std::size_t(y) * std::size_t(width_);
  }

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // The device value of one pixel; 0 outside the surface.
  std::uint32_t pixel(int x, int y) const;
  // Stores a device value; ignored outside the surface.
  void setPixel(int x, int y, std::uint32_t value);
  void fill(std::uint32_t value);

  // Makes the surface a blank one of another size and format, keeping its storage when it is
  // large enough: for records that the layer reuses instead of freeing.
  void renew(int width, int height, PixelFormat format);

  // Every writer of the layer reports the part it wrote through markDamaged (setPixel and
  // fill do so themselves): that forgets what GDI remembers of the old pixels (mono_memo.h).
  // Window surfaces also record where their pixels changed, so that only those parts are
  // composed and presented; other surfaces do not pay for it. A few rectangles are kept,
  // merged when they touch or when there would be too many.
  void trackDamage(bool on) { trackDamage_ = on; }
  void markDamaged(int left, int top, int right, int bottom);
  void markAllDamaged() { markDamaged(0, 0, width_, height_); }
  std::vector<DamageRect> takeDamage();
  bool damaged() const { return !damage_.empty(); }

  // What a service worked out from the pixels as they are now (the GDI keeps its
  // colour-to-monochrome conversions here), null when nothing is; every write drops it, and a
  // copy of the surface shares it until either is written.
  std::shared_ptr<void>& derived() const { return derived_; }

 private:
  std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(words_.data()); }
  const std::uint8_t* bytes() const { return reinterpret_cast<const std::uint8_t*>(words_.data()); }

  int width_;
  int height_;
  PixelFormat format_;
  std::size_t stride_;
  // Held as 32-bit words so that 32-bit rows are aligned; 8-bit rows are read through bytes.
  std::vector<std::uint32_t> words_;
  bool trackDamage_ = false;
  DamageSet damage_;
  mutable std::shared_ptr<void> derived_;
};
