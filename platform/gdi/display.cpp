// The screen's format, size and logical resolution, and the window DCs over window surfaces.
// Window DCs never hold a bitmap; their clipping is the area they were made for, with no
// overlap regions.
#include "platform/gdi/display.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/gdi_state.h"
#include "platform/gdi/system_palette.h"
#include "platform/host/host.h"

namespace {

// Process-wide screen settings; these defaults hold until a setter runs.
struct Display {
  ScreenFormat format = ScreenFormat::kTrueColor;
  int width = 640;
  int height = 480;
  int dpi = host::kStandardDpi;
};

// Built on the first call, so it is ready even for callers that run during static initialisation.
Display& display() {
  static Display state;
  return state;
}

}  // namespace

void setScreenFormat(ScreenFormat format) { display().format = format; }

ScreenFormat screenFormat() { return display().format; }

PixelFormat screenPixelFormat() {
  return display().format == ScreenFormat::kPalette8 ? PixelFormat::kIndex8
                                                     : PixelFormat::kXrgb32;
}

void setScreenSize(int width, int height) {
  // Sizes are forced into 1 to kMaxSide, so a width of 0 becomes 1.
  display().width = std::clamp(width, 1, Surface::kMaxSide);
  display().height = std::clamp(height, 1, Surface::kMaxSide);
}

int screenWidth() { return display().width; }

int screenHeight() { return display().height; }

void setLogicalDpi(int dpi) {
  // Stored before the stock fonts are described again, since the call is not passed the new
  // resolution.
  display().dpi = host::acceptedDpi(dpi);
  describeStockFonts(gdiState());
}

int logicalDpi() { return display().dpi; }

int scaledToDpi(int pixelsAt96) {
  // MulDiv rounds to nearest: at 120 dpi, 3 pixels give 3.75 and so 4.
  const int scaled = MulDiv(pixelsAt96, display().dpi, host::kStandardDpi);
  return pixelsAt96 > 0 ? std::max(scaled, 1) : scaled;
}

HDC createWindowDc(Surface& surface) {
  // RECT fields are 16-bit, so a side of 40000 is cut to 32767 instead of wrapping to a negative
  // number.
  return createWindowDc(surface, RECT{0, 0, std::int16_t(std::min(surface.width(), 32767)),
                                      std::int16_t(std::min(surface.height(), 32767))});
}

HDC createWindowDc(Surface& surface, const RECT& area) {
  std::unique_ptr<DeviceContext> dc = newDc();
  dc->kind = DcKind::kWindow;
  dc->surface = &surface;
  // The origin keeps the area's corner even off the surface, while the clip is cut to the surface.
  // With left at -10, DC column 10 lands on surface column 0, where the clip begins.
  dc->originX = area.left;
  dc->originY = area.top;
  dc->clip = PixelRect{std::max<int>(area.left, 0), std::max<int>(area.top, 0),
                       std::min<int>(area.right, surface.width()),
                       std::min<int>(area.bottom, surface.height())};
  return addDc(std::move(dc));
}

BOOL releaseWindowDc(HDC handle) {
  DeviceContext* dc = findDc(handle);
  // Memory DCs are refused; they end through DeleteDC.
  if (!dc || dc->kind != DcKind::kWindow) return FALSE;
  removeDc(handle);
  return TRUE;
}

std::uint32_t systemPaletteXrgb(int index) {
  // The mask keeps the index within 256 entries: 256 reads entry 0 and -1 reads entry 255.
  return systemPalette().xrgbTable()[index & 0xFF];
}
