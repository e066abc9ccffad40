// Solid brushes and FillRect. Hatched and pattern brushes are not supported; a colour the
// device lacks is filled with its nearest solid colour rather than dithered.
#include <algorithm>

#include "platform/gdi/color_match.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/raster_ops.h"

HBRUSH CreateSolidBrush(COLORREF color) {
  return HBRUSH(addObject(GdiObject{BrushData{color}}));
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = findDc(handle);
  const BrushData* data = findData<BrushData>(brush.value);
  if (!dc || !rect || !data) return 0;
  if (data->hollow) return 1;
  int left = std::max(dc->originX + rect->left, dc->clip.left);
  int right = std::min(dc->originX + rect->right, dc->clip.right);
  int top = std::max(dc->originY + rect->top, dc->clip.top);
  int bottom = std::min(dc->originY + rect->bottom, dc->clip.bottom);
  Surface& surface = *dc->surface;
  std::uint32_t value = deviceColor(*dc, surface.format(), data->color);
  surface.markDamaged(left, top, right, bottom);
  std::size_t offset = std::size_t(left) * std::size_t(surface.bytesPerPixel());
  for (int y = top; y < bottom && left < right; ++y) {
    fillRow(surface.format(), surface.row(y) + offset, value, right - left);
  }
  return 1;
}
