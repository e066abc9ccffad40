// Deleting GDI objects and reading their description back. Stock objects and objects still
// selected into a DC are refused; GetObject describes bitmaps, palettes and fonts only.
#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_state.h"

namespace {

// A null buffer asks for the full size and copies nothing. Otherwise the count is clamped, so a
// negative size copies nothing and a short buffer gets a truncated front part: of a 50-byte
// LOGFONT, size 20 yields 20 bytes and size 100 yields 50.
int copyOut(const void* data, int size, int bufferSize, LPVOID buffer) {
  if (buffer == nullptr) return size;
  int copied = std::clamp(bufferSize, 0, size);
  std::memcpy(buffer, data, std::size_t(copied));
  return copied;
}

// Bytes in one row of the platform's storage of the bitmap: rows are word-aligned.
int widthBytes(const Surface& surface) {
  switch (surface.format()) {
    case PixelFormat::kMono:
      // Rounds up to whole 16-bit words: 17 pixels give 32 / 16 = 2 words, 4 bytes.
      return (surface.width() + 15) / 16 * 2;
    case PixelFormat::kIndex8:
      return (surface.width() + 1) / 2 * 2;
    case PixelFormat::kXrgb32:
      break;
  }
  // Four-byte pixels always end on a word boundary, so no rounding is needed.
  return surface.width() * 4;
}

int bitsPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::kMono:
      return 1;
    case PixelFormat::kIndex8:
      return 8;
    case PixelFormat::kXrgb32:
      break;
  }
  return 32;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = findObject(handle.value);
  if (!object || object->stock || object->selections > 0) return FALSE;
  removeObject(handle.value);
  return TRUE;
}

// The typed overloads check the kind first, so a handle that names another kind of object deletes
// nothing. The cast to HGDIOBJ selects the general overload; without it the call would recurse.
BOOL DeleteObject(HBITMAP bitmap) {
  return findData<BitmapData>(bitmap.value) ? DeleteObject(HGDIOBJ(bitmap)) : FALSE;
}

BOOL DeleteObject(HBRUSH brush) {
  return findData<BrushData>(brush.value) ? DeleteObject(HGDIOBJ(brush)) : FALSE;
}

BOOL DeleteObject(HPEN pen) {
  return findData<PenData>(pen.value) ? DeleteObject(HGDIOBJ(pen)) : FALSE;
}

BOOL DeleteObject(HFONT font) {
  return findData<FontData>(font.value) ? DeleteObject(HGDIOBJ(font)) : FALSE;
}

BOOL DeleteObject(HPALETTE palette) {
  return findData<PaletteData>(palette.value) ? DeleteObject(HGDIOBJ(palette)) : FALSE;
}

int GetObject(HGDIOBJ handle, int size, LPVOID buffer) {
  GdiObject* object = findObject(handle.value);
  if (!object) return 0;
  if (auto* bitmap = std::get_if<BitmapData>(&object->data)) {
    const Surface& surface = *bitmap->surface;
    // Zeroed at the start, so bmType stays 0 and bmBits null for the caller.
    BITMAP info{};
    info.bmWidth = INT(surface.width());
    info.bmHeight = INT(surface.height());
    info.bmWidthBytes = INT(widthBytes(surface));
    info.bmPlanes = 1;
    info.bmBitsPixel = BYTE(bitsPerPixel(surface.format()));
    return copyOut(&info, int(sizeof info), size, buffer);
  }
  if (auto* font = std::get_if<FontData>(&object->data)) {
    return copyOut(&font->description, int(sizeof font->description), size, buffer);
  }
  if (auto* palette = std::get_if<PaletteData>(&object->data)) {
    // A palette reports only its number of entries, as a two-byte WORD; GetPaletteEntries reads
    // the colours.
    WORD count = WORD(palette->entries.size());
    return copyOut(&count, int(sizeof count), size, buffer);
  }
  // Brushes, pens and regions end here, with the same 0 as an unknown handle.
  return 0;
}

int GetObject(HBITMAP bitmap, int size, LPVOID buffer) {
  return findData<BitmapData>(bitmap.value) ? GetObject(HGDIOBJ(bitmap), size, buffer) : 0;
}
