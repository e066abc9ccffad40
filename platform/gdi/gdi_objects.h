// The records behind GDI object handles: bitmaps, brushes, pens, fonts and palettes. Pens and
// fonts carry only what selecting them needs; drawing with them lives elsewhere.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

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
};

struct FontData {
  bool fixedPitch = false;
};

struct PaletteData {
  std::vector<PALETTEENTRY> entries;
  // Where each entry sits in the system palette since the last realisation.
  std::vector<std::uint8_t> systemIndex;
  bool realized = false;
};

struct GdiObject {
  std::variant<BitmapData, BrushData, PenData, FontData, PaletteData> data;
  bool stock = false;
  // How many DCs hold the object; a selected object cannot be deleted.
  int selections = 0;
};
