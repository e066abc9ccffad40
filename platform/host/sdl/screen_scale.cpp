// Choosing the screen's enlargement from the desktop's resolution, its size and the start-up's
// --scale.
#include "platform/host/sdl/screen_scale.h"

#include <algorithm>

namespace host {
namespace {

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
  const int largest = std::max(1, std::min(width / kSmallestWidth, height / kSmallestHeight));
  return std::min(wanted, largest);
}

}  // namespace host
