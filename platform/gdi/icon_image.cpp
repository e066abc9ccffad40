// DrawIcon and the registry of icon pictures behind it: the mask keeps or clears each pixel,
// the colour then replaces or inverts it. On palette and monochrome surfaces a colour takes
// its nearest device colour and an inverted pixel is inverted whole.
#include "platform/gdi/icon_image.h"

#include <algorithm>

#include "platform/gdi/clip.h"
#include "platform/gdi/color_match.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi_state.h"
#include "platform/host/host.h"

namespace gdi {

void registerIconImage(WORD handle, const IconImage& image) {
  if (handle != 0) gdiState().icons[handle] = image;
}

void unregisterIconImage(WORD handle) { gdiState().icons.erase(handle); }

int drawnIconSide() { return kIconSide * std::max(1, logicalDpi() / host::kStandardDpi); }

}  // namespace gdi

BOOL DrawIcon(HDC handle, int x, int y, HICON icon) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return FALSE;
  auto found = gdiState().icons.find(icon.value);
  if (found == gdiState().icons.end()) return FALSE;
  const gdi::IconImage& image = found->second;
  Surface& surface = *dc->surface;
  PixelFormat format = surface.format();
  int left = dc->originX + std::int16_t(x);
  int top = dc->originY + std::int16_t(y);
  std::uint32_t inverse = format == PixelFormat::kXrgb32 ? 0x00FFFFFF
                          : format == PixelFormat::kMono ? 1
                                                         : 0xFF;
  const int side = gdi::drawnIconSide();
  const int scale = side / gdi::kIconSide;
  PixelRect box{left, top, left + side, top + side};
  gdi::forEachVisibleRect(*dc, box, [&](const PixelRect& part) {
    surface.markDamaged(part.left, part.top, part.right, part.bottom);
    for (int py = part.top; py < part.bottom; ++py) {
      for (int px = part.left; px < part.right; ++px) {
        std::size_t i = std::size_t((py - top) / scale) * gdi::kIconSide +
                        std::size_t((px - left) / scale);
        std::uint32_t color = image.color[i];
        std::uint32_t under = surface.pixel(px, py);
        std::uint32_t out = under;
        if (format == PixelFormat::kXrgb32) {
          out = (image.mask[i] ? under : 0) ^ color;
        } else if (!image.mask[i]) {
          out = deviceColor(*dc, format, RGB(BYTE(color >> 16), BYTE(color >> 8), BYTE(color)));
        } else if (color != 0) {
          out = under ^ inverse;
        }
        surface.setPixel(px, py, out);
      }
    }
  });
  return TRUE;
}
