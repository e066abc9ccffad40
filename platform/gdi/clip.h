// The part of a surface a DC may draw on: its area (DeviceContext::clip) narrowed by the
// program's clip region, and the rectangle arithmetic behind regions. Regions are kept as
// lists of rectangles that do not overlap; shapes other than rectangles are not supported.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/gdi/device_context.h"

namespace gdi {

inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  return PixelRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom)};
}

// Calls `draw` with each part of `bounds` (surface coordinates) that the DC may draw on; the
// parts do not overlap and none is empty.
template <class Draw>
void forEachVisibleRect(const DeviceContext& dc, const PixelRect& bounds, Draw draw) {
  PixelRect area = intersect(dc.clip, bounds);
  if (area.empty()) return;
  if (!dc.clipRegion) {
    draw(area);
    return;
  }
  for (const PixelRect& rect : *dc.clipRegion) {
    PixelRect visible = intersect(
        area, PixelRect{rect.left + dc.originX, rect.top + dc.originY, rect.right + dc.originX,
                        rect.bottom + dc.originY});
    if (!visible.empty()) draw(visible);
  }
}

template <class Draw>
void forEachVisibleRect(const DeviceContext& dc, Draw draw) {
  forEachVisibleRect(dc, dc.clip, draw);
}

// Whether the DC may draw the surface pixel (x, y).
bool visible(const DeviceContext& dc, int x, int y);

// The smallest rectangle around what the DC may draw on, in surface coordinates.
PixelRect visibleBounds(const DeviceContext& dc);

// `rects` without the part inside `removed`.
std::vector<PixelRect> subtract(const std::vector<PixelRect>& rects, const PixelRect& removed);

}  // namespace gdi
