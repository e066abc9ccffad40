// FrameRect, a one-pixel border in a brush's colour, and DrawFocusRect, the dotted border
// that marks the focus: every other pixel of the edge inverted, so that a second call takes
// it away. Borders wider than one pixel are not supported.
#include "platform/gdi/clip.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pat_blt.h"

namespace {

// The four edges of a rectangle in surface coordinates, no pixel in two of them.
void forEachEdge(const PixelRect& rect, auto edge) {
  if (rect.empty()) return;
  edge(PixelRect{rect.left, rect.top, rect.right, rect.top + 1});
  if (rect.bottom - 1 > rect.top) edge(PixelRect{rect.left, rect.bottom - 1, rect.right, rect.bottom});
  edge(PixelRect{rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1});
  if (rect.right - 1 > rect.left) {
    edge(PixelRect{rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1});
  }
}

PixelRect onSurface(const DeviceContext& dc, const RECT& rect) {
  return PixelRect{dc.originX + rect.left, dc.originY + rect.top, dc.originX + rect.right,
                   dc.originY + rect.bottom};
}

}  // namespace

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = findDc(handle);
  const BrushData* data = findData<BrushData>(brush.value);
  if (!dc || !rect || !data) return 0;
  if (data->hollow) return 1;
  forEachEdge(onSurface(*dc, *rect),
              [&](const PixelRect& edge) { gdi::fillSolid(*dc, edge, data->color); });
  return 1;
}

void DrawFocusRect(HDC handle, const RECT* rect) {
  DeviceContext* dc = findDc(handle);
  if (!dc || !rect) return;
  Surface& surface = *dc->surface;
  std::uint32_t white = surface.format() == PixelFormat::kXrgb32 ? 0x00FFFFFF
                        : surface.format() == PixelFormat::kMono ? 1
                                                                 : 0xFF;
  // The dots sit where x + y is even in DC coordinates, as a checkered brush would put them.
  forEachEdge(onSurface(*dc, *rect), [&](const PixelRect& edge) {
    for (int y = edge.top; y < edge.bottom; ++y) {
      for (int x = edge.left; x < edge.right; ++x) {
        if ((((x - dc->originX) + (y - dc->originY)) & 1) == 0) {
          gdi::xorRect(*dc, PixelRect{x, y, x + 1, y + 1}, white);
        }
      }
    }
  });
}
