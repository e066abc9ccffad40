// An 8-bit picture of palette indices, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace sheetgen {

struct IndexImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  IndexImage() = default;
  IndexImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h), 0) {}

  std::uint8_t at(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
  std::uint8_t& at(int x, int y) {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
};

}  // namespace sheetgen
