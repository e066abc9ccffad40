// Fills of a rectangle with one colour or the DC's brush, clipped to what the DC may draw on
// and recorded as damage. PatBlt, FillRect, FrameRect, Rectangle and text share them.
#pragma once

#include <cstdint>

#include "platform/gdi/device_context.h"

namespace gdi {

bool isPatternOp(DWORD code);
// PATCOPY or PATINVERT with the DC's brush; extents as BitBlt takes them, negative ones run
// back from x (or y).
BOOL patternBlit(DeviceContext& dc, int x, int y, int width, int height, DWORD code);

// `rect` in surface coordinates.
void fillSolid(DeviceContext& dc, const PixelRect& rect, COLORREF color);
// Exclusive-or of every pixel in `rect` (surface coordinates) with a device value.
void xorRect(DeviceContext& dc, const PixelRect& rect, std::uint32_t value);

}  // namespace gdi
