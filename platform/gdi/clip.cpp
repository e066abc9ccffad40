// Clip regions: CreateRectRgn, SelectClipRgn, IntersectClipRect, ExcludeClipRect and
// GetClipBox. A region is a rectangle list; combining regions with one another (CombineRgn)
// and regions of other shapes are left out.
#include "platform/gdi/clip.h"

#include <cstdint>

#include "platform/gdi/gdi_state.h"

namespace gdi {

// Asks about a one-pixel rectangle, so it follows the same walk that drawing uses.
bool visible(const DeviceContext& dc, int x, int y) {
  bool found = false;
  forEachVisibleRect(dc, PixelRect{x, y, x + 1, y + 1}, [&](const PixelRect&) { found = true; });
  return found;
}

PixelRect visibleBounds(const DeviceContext& dc) {
  PixelRect bounds;
  forEachVisibleRect(dc, [&](const PixelRect& rect) {
    // The first part replaces the empty start value instead of being united with it, which could
    // stretch the result. Parts {10,10,20,20} and {30,5,40,15} give {10,5,40,20}; with nothing
    // visible the result stays empty.
    bounds = bounds.empty() ? rect
                            : PixelRect{std::min(bounds.left, rect.left),
                                        std::min(bounds.top, rect.top),
                                        std::max(bounds.right, rect.right),
                                        std::max(bounds.bottom, rect.bottom)};
  });
  return bounds;
}

// Each rectangle that meets `removed` is split into at most four pieces that share no pixel, so a
// list without overlaps stays one. {0,0,10,10} without {3,3,6,6} becomes {0,0,10,3}, {0,6,10,10},
// {0,3,3,6} and {6,3,10,6}: 91 pixels, 100 less 9.
std::vector<PixelRect> subtract(const std::vector<PixelRect>& rects, const PixelRect& removed) {
  std::vector<PixelRect> out;
  for (const PixelRect& rect : rects) {
    PixelRect cut = intersect(rect, removed);
    if (cut.empty()) {
      out.push_back(rect);
      continue;
    }
    // The bands above and below the cut, then the pieces left and right of it.
    const PixelRect pieces[] = {
        {rect.left, rect.top, rect.right, cut.top},
        {rect.left, cut.bottom, rect.right, rect.bottom},
        {rect.left, cut.top, cut.left, cut.bottom},
        {cut.right, cut.top, rect.right, cut.bottom},
    };
    // A cut that reaches an edge of the rectangle leaves pieces of no width or height there; one
    // that covers the rectangle leaves nothing.
    for (const PixelRect& piece : pieces) {
      if (!piece.empty()) out.push_back(piece);
    }
  }
  return out;
}

}  // namespace gdi

namespace {

// Keeps the low 16 bits of each coordinate as a signed value, then orders the corners: (50, 40,
// 10, 20) gives {10,20,50,40}.
PixelRect rectOf(int left, int top, int right, int bottom) {
  int x0 = std::int16_t(left), y0 = std::int16_t(top), x1 = std::int16_t(right),
      y1 = std::int16_t(bottom);
  return PixelRect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The DC's area in its own coordinates, which a DC without a region may draw all of.
PixelRect areaOf(const DeviceContext& dc) {
  return PixelRect{dc.clip.left - dc.originX, dc.clip.top - dc.originY,
                   dc.clip.right - dc.originX, dc.clip.bottom - dc.originY};
}

// An absent region means no limit, while an empty list means nothing may be drawn. Callers that
// edit the region need a list, so an absent one first becomes the DC's whole area.
std::vector<PixelRect>& regionOf(DeviceContext& dc) {
  if (!dc.clipRegion) dc.clipRegion = std::vector<PixelRect>{areaOf(dc)};
  return *dc.clipRegion;
}

// Counts what is left after clipping to the DC's area, so a region of two rectangles with one
// outside it is still SIMPLEREGION.
int complexity(const DeviceContext& dc) {
  int parts = 0;
  gdi::forEachVisibleRect(dc, [&](const PixelRect&) { ++parts; });
  return parts == 0 ? NULLREGION : parts == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  PixelRect rect = rectOf(left, top, right, bottom);
  RegionData region;
  // An empty rectangle still makes a region object, with an empty list; selecting it hides
  // everything.
  if (!rect.empty()) region.rects.push_back(rect);
  return HRGN(addObject(GdiObject{std::move(region)}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL DeleteObject(HRGN region) {
  // The cast picks the general overload; without it this function would call itself.
  return findData<RegionData>(region.value) ? DeleteObject(HGDIOBJ(region)) : FALSE;
}

int SelectClipRgn(HDC handle, HRGN region) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return ERROR;
  if (!region) {
    dc->clipRegion.reset();
    return complexity(*dc);
  }
  const RegionData* data = findData<RegionData>(region.value);
  if (!data) return ERROR;
  // The DC gets its own copy of the list, so later clip calls on the DC leave the region object
  // unchanged.
  dc->clipRegion = data->rects;
  return complexity(*dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return ERROR;
  PixelRect kept = rectOf(left, top, right, bottom);
  std::vector<PixelRect>& region = regionOf(*dc);
  std::vector<PixelRect> narrowed;
  for (const PixelRect& rect : region) {
    PixelRect part = gdi::intersect(rect, kept);
    if (!part.empty()) narrowed.push_back(part);
  }
  region = std::move(narrowed);
  return complexity(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return ERROR;
  std::vector<PixelRect>& region = regionOf(*dc);
  region = gdi::subtract(region, rectOf(left, top, right, bottom));
  return complexity(*dc);
}

int GetClipBox(HDC handle, RECT* rect) {
  DeviceContext* dc = findDc(handle);
  if (!dc || !rect) return ERROR;
  PixelRect bounds = gdi::visibleBounds(*dc);
  // The origin is subtracted below, so an empty box comes out as 0, 0, 0, 0.
  if (bounds.empty()) bounds = PixelRect{dc->originX, dc->originY, dc->originX, dc->originY};
  *rect = RECT{std::int16_t(bounds.left - dc->originX), std::int16_t(bounds.top - dc->originY),
               std::int16_t(bounds.right - dc->originX),
               std::int16_t(bounds.bottom - dc->originY)};
  return complexity(*dc);
}
