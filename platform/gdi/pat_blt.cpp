// PatBlt and the solid fills behind it: PATCOPY and PATINVERT with the selected solid brush,
// and the destination-only operations through BitBlt's path. Hatched and pattern brushes are
// not supported, so the pattern is always one colour.
#include "platform/gdi/pat_blt.h"

#include <algorithm>

#include "platform/gdi/clip.h"
#include "platform/gdi/color_match.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/raster_ops.h"

namespace gdi {

namespace {

// The pixels an extent covers, as BitBlt counts them.
void span(int start, int extent, int& low, int& high) {
  // With a negative extent the start pixel itself is still covered and the span runs back from it:
  // start 10 and extent -3 give low 8 and high 11, so pixels 8, 9 and 10.
  low = extent > 0 ? start : start + extent + 1;
  high = extent > 0 ? start + extent : start + 1;
  if (extent == 0) high = low;
}

// Calls `row` once for each pixel row of each visible part, with a pointer to the part's first
// byte and its width in pixels, so callers need no clipping of their own.
template <class Row>
void forEachRow(DeviceContext& dc, const PixelRect& rect, Row row) {
  Surface& surface = *dc.surface;
  forEachVisibleRect(dc, rect, [&](const PixelRect& part) {
    surface.markDamaged(part.left, part.top, part.right, part.bottom);
    // The row pointer counts bytes while `part.left` counts pixels; the offset is the same for
    // every row of the part.
    std::size_t offset = std::size_t(part.left) * std::size_t(surface.bytesPerPixel());
    for (int y = part.top; y < part.bottom; ++y) {
      row(surface.row(y) + offset, part.right - part.left);
    }
  });
}

}  // namespace

bool isPatternOp(DWORD code) { return code == PATCOPY || code == PATINVERT; }

BOOL patternBlit(DeviceContext& dc, int x, int y, int width, int height, DWORD code) {
  const BrushData* brush = findData<BrushData>(dc.brush.value);
  if (!brush) return FALSE;
  // A hollow brush paints nothing, yet the call still counts as a success.
  if (brush->hollow) return TRUE;
  PixelRect rect;
  span(dc.originX + x, width, rect.left, rect.right);
  span(dc.originY + y, height, rect.top, rect.bottom);
  if (code == PATCOPY) {
    fillSolid(dc, rect, brush->color);
  } else {
    // xorRect takes a device value, so the colour is matched here; fillSolid does its own
    // matching.
    xorRect(dc, rect, deviceColor(dc, dc.surface->format(), brush->color));
  }
  return TRUE;
}

void fillSolid(DeviceContext& dc, const PixelRect& rect, COLORREF color) {
  PixelFormat format = dc.surface->format();
  std::uint32_t value = deviceColor(dc, format, color);
  forEachRow(dc, rect, [&](std::uint8_t* row, int count) { fillRow(format, row, value, count); });
}

void xorRect(DeviceContext& dc, const PixelRect& rect, std::uint32_t value) {
  PixelFormat format = dc.surface->format();
  forEachRow(dc, rect, [&](std::uint8_t* row, int count) {
    if (format == PixelFormat::kXrgb32) {
      auto* pixels = reinterpret_cast<std::uint32_t*>(row);
      // Masking the value leaves the unused top byte of each pixel as it was.
      for (int i = 0; i < count; ++i) pixels[i] ^= value & 0x00FFFFFF;
    } else {
      auto mask = std::uint8_t(format == PixelFormat::kMono ? value & 1 : value);
      for (int i = 0; i < count; ++i) row[i] ^= mask;
    }
  });
}

}  // namespace gdi

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return FALSE;
  // Only the low 16 bits count, read as signed: 65535 becomes -1.
  std::int16_t x16 = std::int16_t(x), y16 = std::int16_t(y);
  std::int16_t width16 = std::int16_t(width), height16 = std::int16_t(height);
  // Pattern codes must be taken out first, because rasterOpFromCode has no entry for them and the
  // next test would return FALSE.
  if (gdi::isPatternOp(rop)) return gdi::patternBlit(*dc, x16, y16, width16, height16, rop);
  std::optional<RasterOp> op = rasterOpFromCode(rop);
  if (!op || usesSource(*op)) return FALSE;
  // Only DSTINVERT, BLACKNESS and WHITENESS get this far, so no source DC is needed.
  return BitBlt(handle, x16, y16, width16, height16, nullptr, 0, 0, rop);
}
