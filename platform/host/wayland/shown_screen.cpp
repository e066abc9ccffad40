// Rows are copied byte for byte in the screen's own format.
#include "platform/host/wayland/shown_screen.h"

#include <algorithm>
#include <cstring>

namespace host {

void ShownScreen::take(const Surface& screen, std::span<const RECT> rectangles) {
  if (!copy_ || copy_->width() != screen.width() || copy_->height() != screen.height() ||
      copy_->format() != screen.format()) {
    copy_.emplace(screen.width(), screen.height(), screen.format());
    copyRows(screen, 0, 0, screen.width(), screen.height());
    return;
  }
  for (const RECT& r : rectangles) {
    copyRows(screen, std::max(int(r.left), 0), std::max(int(r.top), 0),
             std::min(int(r.right), screen.width()), std::min(int(r.bottom), screen.height()));
  }
}

void ShownScreen::copyRows(const Surface& screen, int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) return;
  const std::size_t from = std::size_t(left) * std::size_t(screen.bytesPerPixel());
  const std::size_t bytes = std::size_t(right - left) * std::size_t(screen.bytesPerPixel());
  for (int y = top; y < bottom; ++y) std::memcpy(copy_->row(y) + from, screen.row(y) + from, bytes);
}

}  // namespace host
