// Logical palettes: creation, selection into a DC and realisation into the system palette
// of the palette screen. On the true-colour screen a palette only resolves PALETTEINDEX
// colours; realising it changes nothing. Palette animation and resizing are not supported.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/gdi/color_match.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/system_palette.h"

namespace {

constexpr WORD kPaletteVersion = 0x300;
constexpr WORD kMaxEntries = 1024;

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* description) {
  if (description == nullptr) return nullptr;
  WORD version = description->palVersion;
  WORD count = description->palNumEntries;
  if (version != kPaletteVersion || count == 0 || count > kMaxEntries) return nullptr;
  PaletteData palette;
  palette.entries.resize(count);
  // The entries run past the one that LOGPALETTE declares.
  const auto* entries =
      reinterpret_cast<const BYTE*>(description) + offsetof(LOGPALETTE, palPalEntry);
  std::memcpy(palette.entries.data(), entries, std::size_t(count) * sizeof(PALETTEENTRY));
  return HPALETTE(addObject(GdiObject{std::move(palette)}));
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL background) {
  DeviceContext* dc = findDc(handle);
  if (!dc || !findData<PaletteData>(palette.value)) return nullptr;
  HPALETTE previous = dc->palette;
  changeSelection(dc->palette.value, palette.value);
  dc->paletteBackground = background != FALSE;
  return previous;
}

UINT RealizePalette(HDC handle) {
  DeviceContext* dc = findDc(handle);
  if (!dc || screenFormat() != ScreenFormat::kPalette8) return 0;
  GdiObject* object = findObject(dc->palette.value);
  auto* palette = object ? std::get_if<PaletteData>(&object->data) : nullptr;
  // The default palette is the static colours, which are always in place.
  if (!palette || object->stock) return 0;
  int changed =
      systemPalette().realize(palette->entries, !dc->paletteBackground, palette->systemIndex);
  palette->realized = true;
  return UINT(changed);
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
  const PaletteData* palette = findData<PaletteData>(handle.value);
  if (!palette) return 0;
  // Without a buffer the caller asks for the palette's size.
  if (entries == nullptr) return UINT(palette->entries.size());
  if (start >= palette->entries.size()) return 0;
  UINT copied = UINT(std::min<std::size_t>(count, palette->entries.size() - start));
  std::copy_n(palette->entries.begin() + start, copied, entries);
  return copied;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
  const PaletteData* palette = findData<PaletteData>(handle.value);
  if (!palette) return 0;
  return UINT(nearestEntry(*palette, xrgbOfColor(color)));
}
