// PNG files of 8-bit RGB or RGBA pixel rows, through libpng, for the tools and the tests that
// write pictures to look at: one picture as a file in memory, a file read back as RGBA, and
// the bytes written to disk. Animated files are in animated_png.h. Palettes, 16-bit channels,
// interlacing and colour-space chunks are left out: every picture here is plain 8-bit sRGB.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace png {

enum class Channels : std::uint8_t { kRgb = 3, kRgba = 4 };

// Pixel rows from the top, each `width` pixels of 3 (RGB) or 4 (RGBA) bytes, without padding.
struct Rows {
  int width = 0;
  int height = 0;
  Channels channels = Channels::kRgb;
  std::span<const std::uint8_t> bytes;
};

// The whole PNG file (libpng's default compression and filters); empty when libpng fails.
std::vector<std::uint8_t> encode(const Rows& rows);

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, four bytes a pixel
};

// Any PNG libpng reads, as RGBA; nothing when it is not one, or when `sizeAllowed` refuses its
// width and height (asked before anything is allocated for the pixels).
std::optional<RgbaPicture> decode(const std::string& path, bool (*sizeAllowed)(int width, int height));

// Writes the bytes as the whole file; false when nothing was given or it cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace png
