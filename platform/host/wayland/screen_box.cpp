// The box grows from the first output with a size; outputs may sit at negative places, so the
// box's corner is not the origin.
#include "platform/host/wayland/screen_box.h"

#include <algorithm>
#include <cstddef>

#include "platform/pixels/surface.h"

namespace host {

// Turns the outputs' places into one screen: boxAroundOutputs joins them, layerScreenOf cuts the
// box to what a Surface can hold, and placeOnScreen gives an output's position from the box's
// corner.
PlaceRect boxAroundOutputs(std::span<const PlaceRect> outputs) {
  PlaceRect box;
  bool any = false;
  int right = 0;
  int bottom = 0;
  for (const PlaceRect& output : outputs) {
    if (output.empty()) continue;
    if (!any) {
      box.x = output.x;
      box.y = output.y;
      right = output.x + output.width;
      bottom = output.y + output.height;
      any = true;
      continue;
    }
    box.x = std::min(box.x, output.x);
    box.y = std::min(box.y, output.y);
    right = std::max(right, output.x + output.width);
    bottom = std::max(bottom, output.y + output.height);
  }
  if (!any) return PlaceRect{};
  // Outputs at x -1920 (1920 wide) and x 0 (2560 wide) give x -1920, right 2560 and width 4480.
  box.width = right - box.x;
  box.height = bottom - box.y;
  return box;
}

PlaceRect layerScreenOf(const PlaceRect& box) {
  PlaceRect screen = box;
  screen.width = std::min(screen.width, int(Surface::kMaxSide));
  screen.height = std::min(screen.height, int(Surface::kMaxSide));
  if (screen.empty()) return screen;
  // The width is kept and rows are given up to meet the pixel limit; the empty check above keeps
  // this from dividing by zero.
  const std::size_t rows = Surface::kMaxPixels / std::size_t(screen.width);
  screen.height = int(std::min(std::size_t(screen.height), rows));
  return screen;
}

PlaceRect placeOnScreen(const PlaceRect& output, const PlaceRect& box) {
  return PlaceRect{output.x - box.x, output.y - box.y, output.width, output.height};
}

}  // namespace host
