// Single pixels: GetPixel and SetPixel through a DC's origin and clipping, with the DC's
// colour matching. Pixels outside the DC's area or its clip region give CLR_INVALID.
#include "platform/gdi/clip.h"
#include "platform/gdi/color_match.h"
#include "platform/gdi/gdi_state.h"

namespace {

Surface* pixelSurface(HDC handle, int& x, int& y, DeviceContext*& dc) {
  dc = findDc(handle);
  if (!dc) return nullptr;
  x = dc->originX + std::int16_t(x);
  y = dc->originY + std::int16_t(y);
  if (!gdi::visible(*dc, x, y)) return nullptr;
  return dc->surface;
}

}  // namespace

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = nullptr;
  Surface* surface = pixelSurface(handle, x, y, dc);
  if (!surface) return CLR_INVALID;
  return colorOfDevice(surface->format(), surface->pixel(x, y));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* dc = nullptr;
  Surface* surface = pixelSurface(handle, x, y, dc);
  if (!surface) return CLR_INVALID;
  std::uint32_t value = deviceColor(*dc, surface->format(), color);
  surface->setPixel(x, y, value);
  return colorOfDevice(surface->format(), value);
}
