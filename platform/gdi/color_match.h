// How a COLORREF becomes a device value on a surface, and back. On the palette screen plain
// RGB colours take the nearest static colour, PALETTERGB and DIB colours the nearest entry of
// the DC's logical palette, PALETTEINDEX that entry itself; monochrome takes black or white.
#pragma once

#include <cstdint>

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"

// The device value that `color` takes when `dc` draws it on a surface of `format`.
std::uint32_t deviceColor(const DeviceContext& dc, PixelFormat format, COLORREF color);

// The device value of a DIB colour-table colour (0x00RRGGBB), matched through the DC's
// logical palette on the palette screen.
std::uint32_t deviceColorOfDib(const DeviceContext& dc, PixelFormat format, std::uint32_t xrgb);

// The colour a device value shows, as GetPixel reports it.
COLORREF colorOfDevice(PixelFormat format, std::uint32_t value);

std::uint32_t xrgbOfColor(COLORREF color);
// Monochrome's rule for a colour: white (1) when nearer white than black.
std::uint32_t monoOf(std::uint32_t xrgb);
// The nearest entry of a logical palette (ties go to the lower index).
int nearestEntry(const PaletteData& palette, std::uint32_t xrgb);
// Where a logical palette's entry lies in the system palette.
std::uint8_t systemIndexOf(const PaletteData& palette, int entry);
