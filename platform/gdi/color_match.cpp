// Colour matching for every drawing call. Dithering is not done: a colour the device lacks
// takes its nearest solid colour.
#include "platform/gdi/color_match.h"

#include <limits>

#include "platform/gdi/gdi_state.h"
#include "platform/gdi/system_palette.h"

namespace {

constexpr std::uint32_t kFlagIndex = 0x01;
constexpr std::uint32_t kFlagPaletteRgb = 0x02;

const PaletteData* paletteOf(const DeviceContext& dc) {
  return findData<PaletteData>(dc.palette.value);
}

}  // namespace

// A COLORREF holds red in its low byte, so red and blue change places and the flag byte drops out:
// 0x000000FF becomes 0x00FF0000.
std::uint32_t xrgbOfColor(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

std::uint32_t monoOf(std::uint32_t xrgb) {
  int sum = int((xrgb >> 16) & 0xFF) + int((xrgb >> 8) & 0xFF) + int(xrgb & 0xFF);
  // Compares the channel average with 127.5 without fractions: a sum of 383 doubles to 766, at
  // least 765 and so white; 382 gives 764, black.
  return sum * 2 >= 3 * 255 ? 1 : 0;
}

int nearestEntry(const PaletteData& palette, std::uint32_t xrgb) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < palette.entries.size(); ++i) {
    std::uint32_t entry = xrgbOf(palette.entries[i]);
    int dr = int((entry >> 16) & 0xFF) - int((xrgb >> 16) & 0xFF);
    int dg = int((entry >> 8) & 0xFF) - int((xrgb >> 8) & 0xFF);
    int db = int(entry & 0xFF) - int(xrgb & 0xFF);
    int d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on a tie. An empty palette would yield 0, which
    // is no entry, so deviceColorOfDib rules that out before calling.
    if (d < bestDistance) {
      best = int(i);
      bestDistance = d;
    }
  }
  return best;
}

std::uint8_t systemIndexOf(const PaletteData& palette, int entry) {
  // A realized palette has its places recorded; otherwise, or when the record is too short, the
  // entry's colour is matched against the system palette. `entry` must be a valid index, as that
  // fallback reads it unchecked.
  if (palette.realized && std::size_t(entry) < palette.systemIndex.size()) {
    return palette.systemIndex[std::size_t(entry)];
  }
  return systemPalette().nearest(xrgbOf(palette.entries[std::size_t(entry)]));
}

std::uint32_t deviceColor(const DeviceContext& dc, PixelFormat format, COLORREF color) {
  std::uint32_t flags = color >> 24;
  const PaletteData* palette = paletteOf(dc);
  if (flags == kFlagIndex && palette && !palette->entries.empty()) {
    std::size_t entry = color & 0xFFFF;
    // An index past the end takes entry 0: with 16 entries, 0x01000014 asks for entry 20 and gets
    // 0.
    if (entry >= palette->entries.size()) entry = 0;
    if (format == PixelFormat::kIndex8) return systemIndexOf(*palette, int(entry));
    std::uint32_t xrgb = xrgbOf(palette->entries[entry]);
    return format == PixelFormat::kMono ? monoOf(xrgb) : xrgb;
  }
  std::uint32_t xrgb = xrgbOfColor(color);
  switch (format) {
    case PixelFormat::kXrgb32:
      return xrgb;
    case PixelFormat::kMono:
      return monoOf(xrgb);
    case PixelFormat::kIndex8:
      break;
  }
  // Only the 8-bit format gets this far; the other two have returned their value without needing a
  // palette match.
  if (flags == kFlagPaletteRgb) return deviceColorOfDib(dc, format, xrgb);
  return systemPalette().nearestStatic(xrgb);
}

std::uint32_t deviceColorOfDib(const DeviceContext& dc, PixelFormat format, std::uint32_t xrgb) {
  switch (format) {
    case PixelFormat::kXrgb32:
      return xrgb;
    case PixelFormat::kMono:
      return monoOf(xrgb);
    case PixelFormat::kIndex8:
      break;
  }
  const PaletteData* palette = paletteOf(dc);
  if (!palette || palette->entries.empty()) return systemPalette().nearestStatic(xrgb);
  return systemIndexOf(*palette, nearestEntry(*palette, xrgb));
}

COLORREF colorOfDevice(PixelFormat format, std::uint32_t value) {
  std::uint32_t xrgb = value;
  switch (format) {
    case PixelFormat::kMono:
      // Any nonzero value counts as white, not just 1.
      xrgb = value ? 0x00FFFFFF : 0;
      break;
    case PixelFormat::kIndex8:
      // The mask keeps the index within 0 to 255 whatever the upper bits hold.
      xrgb = systemPalette().xrgbTable()[value & 0xFF];
      break;
    case PixelFormat::kXrgb32:
      break;
  }
  return RGB(BYTE(xrgb >> 16), BYTE(xrgb >> 8), BYTE(xrgb));
}
