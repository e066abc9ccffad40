// The scaling is separable: each row is resampled across, then each column of the result
// down, through a table of source pixels and weights per output pixel.
#include "tools/record/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace record {
namespace {

struct Tap {
  int source = 0;
  float weight = 0;
};

// The source pixels of each of `to` output pixels along a side of `from` pixels.
std::vector<std::vector<Tap>> taps(int from, int to) {
  std::vector<std::vector<Tap>> table(static_cast<std::size_t>(to));
  const double scale = double(from) / double(to);
  for (int i = 0; i < to; ++i) {
    std::vector<Tap>& out = table[std::size_t(i)];
    if (to <= from) {
      // Each source pixel weighs by how much of it the output pixel's span covers.
      const double start = i * scale;
      const double end = (i + 1) * scale;
      for (int j = int(std::floor(start)); j < std::min(from, int(std::ceil(end))); ++j) {
        const double covered = std::min(end, double(j + 1)) - std::max(start, double(j));
        if (covered > 0) out.push_back({j, float(covered / scale)});
      }
    } else {
      // Pixel centres line up; the edges hold the outermost source pixel.
      const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(from - 1));
      const int left = int(std::floor(at));
      const float right = float(at - left);
      out.push_back({left, 1 - right});
      if (left + 1 < from && right > 0) out.push_back({left + 1, right});
    }
  }
  return table;
}

std::uint8_t channel(float value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

Surface fitted(const Surface& picture, int width, int height) {
  const auto across = taps(picture.width(), width);
  const auto down = taps(picture.height(), height);
  // The picture's rows at the new width, three channels each.
  std::vector<float> rows(std::size_t(width) * std::size_t(picture.height()) * 3);
  for (int y = 0; y < picture.height(); ++y) {
    const std::uint32_t* source = picture.row32(y);
    float* out = &rows[std::size_t(y) * std::size_t(width) * 3];
    for (int x = 0; x < width; ++x) {
      for (const Tap& tap : across[std::size_t(x)]) {
        const std::uint32_t pixel = source[tap.source];
        for (int c = 0; c < 3; ++c) out[x * 3 + c] += tap.weight * float((pixel >> (16 - 8 * c)) & 0xFF);
      }
    }
  }
  Surface out(width, height, PixelFormat::kXrgb32);
  std::vector<float> sum(std::size_t(width) * 3);
  for (int y = 0; y < height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (const Tap& tap : down[std::size_t(y)]) {
      const float* row = &rows[std::size_t(tap.source) * std::size_t(width) * 3];
      for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += tap.weight * row[i];
    }
    for (int x = 0; x < width; ++x) {
      out.row32(y)[x] = (std::uint32_t(channel(sum[std::size_t(x) * 3])) << 16) |
                        (std::uint32_t(channel(sum[std::size_t(x) * 3 + 1])) << 8) |
                        channel(sum[std::size_t(x) * 3 + 2]);
    }
  }
  return out;
}

}  // namespace record
