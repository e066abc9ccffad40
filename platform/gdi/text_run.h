// One line of text laid out with a font and painted into a DC: the characters' places from
// the line's start, and the painting of their glyphs, background cell and lines (underline,
// strike-out, the mnemonic's underline). Breaking text into lines is DrawText's.
#pragma once

#include <span>
#include <vector>

#include "platform/gdi/code_page.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"

namespace gdi {

struct PlacedChar {
  char32_t code = 0;
  bool doubleByte = false;
  // From the line's start, in pixels.
  int x = 0;
  int advance = 0;
  // Underlined on its own, as a mnemonic is.
  bool underlined = false;
};

struct TextRun {
  std::vector<PlacedChar> chars;
  int width = 0;
};

struct RunOptions {
  // When given, character i advances by dx[i] instead of its own width.
  const INT* dx = nullptr;
  // When above 0, a tab moves to the next multiple of this width and has no ink.
  int tabWidth = 0;
};

TextRun layoutRun(const FontInstance& font, std::span<const TextChar> chars,
                  const RunOptions& options = {});

// Paints the run with the top-left corner of its cell at (x, y) in surface coordinates. Ink
// and background stay inside the cell, `bounds` (surface coordinates) and what the DC may draw
// on; the background is filled in the DC's OPAQUE mode.
void paintRun(DeviceContext& dc, const SelectedFont& font, const TextRun& run, int x, int y,
              const PixelRect& bounds);

}  // namespace gdi
