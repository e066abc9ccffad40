// The records behind GDI object handles: bitmaps, brushes, pens, fonts, palettes and clip
// regions. Fonts keep the program's description; the faces behind it live in font_face.h.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/pixels/surface.h"

struct BitmapData {
  std::unique_ptr<Surface> surface;
  // The memory DC the bitmap is selected into, 0 when none; a bitmap lives in one DC at most.
  WORD selectedInto = 0;
};

struct BrushData {
  COLORREF color = 0;
  bool hollow = false;
};

struct PenData {
  COLORREF color = 0;
  bool invisible = false;
  int style = PS_SOLID;
};

namespace gdi {
class FontInstance;
}

struct FontData {
  LOGFONT description{};
  // The faces at the font's size, found on first use and shared by equal descriptions.
  std::shared_ptr<const gdi::FontInstance> instance;
};

// A rectangle in DC or surface pixels, right and bottom exclusive.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Rectangles that do not overlap, in DC coordinates.
struct RegionData {
  std::vector<PixelRect> rects;
};

struct PaletteData {
  std::vector<PALETTEENTRY> entries;
  // Where each entry sits in the system palette since the last realisation.
  std::vector<std::uint8_t> systemIndex;
  bool realized = false;
};

struct GdiObject {
  std::variant<BitmapData, BrushData, PenData, FontData, PaletteData, RegionData> data;
  bool stock = false;
  // How many DCs hold the object; a selected object cannot be deleted.
  int selections = 0;
};
