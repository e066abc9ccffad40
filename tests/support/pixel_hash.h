// A picture's fingerprint for pinning what a test drew: 64-bit FNV-1a over its width, its
// height and each pixel's red, green and blue, row by row. The unused top byte of a 32-bit
// pixel is left out, so a picture read back from a PNG file hashes as the one drawn.
#pragma once

#include <cstdint>

#include "platform/pixels/surface.h"

inline std::uint64_t PixelHash(const Surface& picture) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto add = [&hash](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3u;
  };
  add(std::uint32_t(picture.width()), 4);
  add(std::uint32_t(picture.height()), 4);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) add(picture.row32(y)[x], 3);
  }
  return hash;
}
