/*
 * Fills and edits RGB pictures in memory, passes their rows to the png encoder as stills or
 * animation frames, and writes encoded bytes to disk.
 */
#include "tools/sheetgen/png.h"

#include <cstdio>

#include "tools/png/animated_png.h"
#include "tools/png/png_image.h"

namespace sheetgen {

RgbImage::RgbImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    : width(w), height(h), rgb(std::size_t(w) * std::size_t(h) * 3) {
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
}

void RgbImage::set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // Drawing may overhang the picture: without this check x = width would land on the next row's
  // first pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // In a picture 10 wide, pixel (2, 1) starts at byte (10 + 2) * 3 = 36.
  const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
  rgb[i] = r;
  rgb[i + 1] = g;
  rgb[i + 2] = b;
}

namespace {

png::Rows Rows(const RgbImage& image) {
  return png::Rows{image.width, image.height, png::Channels::kRgb, image.rgb};
}

}  // namespace

Bytes EncodePng(const RgbImage& image) { return png::encode(Rows(image)); }

Bytes EncodeApng(const std::vector<RgbImage>& frames, int delayMs) {
  png::Animation animation;
  for (const RgbImage& frame : frames) animation.addFrame(Rows(frame), delayMs);
  return animation.bytes();
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first so that it also happens after a short write; its flush can itself fail.
  return std::fclose(f) == 0 && ok;
}

}  // namespace sheetgen
