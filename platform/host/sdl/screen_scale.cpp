// Choosing the screen's enlargement from the desktop's resolution, its size and the start-up's
// --scale, and the desktop's picture averaged down to the logical screen.
#include "platform/host/sdl/screen_scale.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

// Picks a whole enlargement factor from the density, the size or an explicit request, then caps it
// by what the screen can hold; a separate box filter takes a full-size picture down by such a
// factor. The two share no state: the caller keeps the factor and passes it back in.
constexpr int kDoubleDpi = 192;
constexpr int kDoubleSide = 2000;
constexpr int kSmallestWidth = 640;
constexpr int kSmallestHeight = 480;

int wantedScale(int dpi, int width, int height) {
  if (dpi >= kDoubleDpi) return std::min(dpi / 96, kMaxScreenScale);
  return std::min(width, height) >= kDoubleSide ? 2 : 1;
}

}  // namespace

int chooseScreenScale(int dpi, int width, int height, std::optional<int> asked) {
  const int wanted = std::clamp(asked.value_or(wantedScale(dpi, width, height)), 1,
                                kMaxScreenScale);
  // The whole divisions count how often 640 x 480 fits, and the outer max keeps 1 for a smaller
  // screen. With 8 asked for on 1920 x 1080, min(3, 2) leaves 2.
  const int largest = std::max(1, std::min(width / kSmallestWidth, height / kSmallestHeight));
  return std::min(wanted, largest);
}

void shrinkByAveraging(const Surface& whole, int scale, Surface& logical) {
  logical.fill(0);
  const int width = std::min(logical.width(), whole.width() / scale);
  const int height = std::min(logical.height(), whole.height() / scale);
  const std::uint32_t area = std::uint32_t(scale * scale);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = logical.row32(y);
    for (int x = 0; x < width; ++x) {
      // Starting at half the area makes the truncating division round: at scale 2, 10 + 11 + 11 +
      // 11 plus 2 is 45, and 45 / 4 gives 11, where 43 / 4 would give 10.
      std::uint32_t sums[3] = {area / 2, area / 2, area / 2};
      for (int dy = 0; dy < scale; ++dy) {
        const std::uint32_t* in = whole.row32(y * scale + dy) + x * scale;
        for (int dx = 0; dx < scale; ++dx) {
          sums[0] += (in[dx] >> 16) & 0xFF;
          sums[1] += (in[dx] >> 8) & 0xFF;
          sums[2] += in[dx] & 0xFF;
        }
      }
      out[x] = (sums[0] / area) << 16 | (sums[1] / area) << 8 | sums[2] / area;
    }
  }
}

}  // namespace host
