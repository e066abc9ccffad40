// Solid brushes and FillRect. Hatched and pattern brushes are not supported; a colour the
// device lacks is filled with its nearest solid colour rather than dithered.
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pat_blt.h"

HBRUSH CreateSolidBrush(COLORREF color) {
  return HBRUSH(addObject(GdiObject{BrushData{color}}));
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = findDc(handle);
  const BrushData* data = findData<BrushData>(brush.value);
  if (!dc || !rect || !data) return 0;
  if (data->hollow) return 1;
  gdi::fillSolid(*dc,
                 PixelRect{dc->originX + rect->left, dc->originY + rect->top,
                           dc->originX + rect->right, dc->originY + rect->bottom},
                 data->color);
  return 1;
}
