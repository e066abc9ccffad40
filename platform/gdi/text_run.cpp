// Laying out and painting one line of text. On true-colour surfaces grey glyphs are blended
// over the destination in the text colour; on palette and monochrome surfaces two-level
// glyphs are drawn in the text colour's device value. Text alignment other than the top-left
// corner (SetTextAlign) is left out.
#include "platform/gdi/text_run.h"

#include <algorithm>

#include "platform/gdi/clip.h"
#include "platform/gdi/color_match.h"
#include "platform/gdi/pat_blt.h"

namespace gdi {

namespace {

// Lays characters out from left to right and paints them in layers: background, glyph ink, then
// lines on top. layoutRun places each character at the width reached so far; paintRun relies on
// those places and cuts all drawing to one cell rectangle. blend mixes a grey glyph pixel channel
// by channel, with coverage from 0 to 255; adding 127 rounds to the nearest value, so ink 100 over
// 0 at coverage 129 gives 51, not 50.
std::uint32_t blend(std::uint32_t under, std::uint32_t ink, unsigned coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned a = (under >> shift) & 0xFF;
    unsigned b = (ink >> shift) & 0xFF;
    out |= std::uint32_t((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
  }
  return out;
}

// Draws the part of a glyph image inside `part`; (left, top) is the image's corner.
void drawGlyph(Surface& surface, const GlyphImage& image, int left, int top,
               const PixelRect& part, std::uint32_t ink, GlyphMode mode) {
  // The part must lie inside both the image and the surface, since neither index is checked here.
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint8_t* coverage =
        image.coverage.data() + std::size_t(y - top) * std::size_t(image.width);
    if (mode == GlyphMode::kGray) {
      std::uint32_t* row = surface.row32(y);
      for (int x = part.left; x < part.right; ++x) {
        unsigned c = coverage[x - left];
        if (c == 255) {
          row[x] = ink;
        } else if (c != 0) {
          row[x] = blend(row[x], ink, c);
        }
      }
    } else {
      std::uint8_t* row = surface.row(y);
      for (int x = part.left; x < part.right; ++x) {
        // Pixels without ink are left alone, so in TRANSPARENT mode the old picture shows between
        // the strokes.
        if (coverage[x - left] >= 128) row[x] = std::uint8_t(ink);
      }
    }
  }
}

}  // namespace

TextRun layoutRun(const FontInstance& font, std::span<const TextChar> chars,
                  const RunOptions& options) {
  TextRun run;
  run.chars.reserve(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    PlacedChar placed{chars[i].code, chars[i].doubleByte(), run.width, 0, false};
    if (options.tabWidth > 0 && placed.code == U'\t') {
      placed.code = U' ';
      // A tab always moves on: with tabWidth 20, a run of width 30 advances 10 to 40, and one
      // already at 40 advances 20 to 60.
      placed.advance = (run.width / options.tabWidth + 1) * options.tabWidth - run.width;
    } else {
      placed.advance = font.advance(placed.code, placed.doubleByte);
    }
    // This overrides a tab's advance too. The array needs one value per decoded character, so a
    // double-byte character takes one, not two.
    if (options.dx) placed.advance = options.dx[i];
    run.width += placed.advance;
    run.chars.push_back(placed);
  }
  return run;
}

void paintRun(DeviceContext& dc, const SelectedFont& font, const TextRun& run, int x, int y,
              const PixelRect& bounds) {
  const FontMetrics& metrics = font.instance->metrics();
  // Ink that overhangs the run's width or the font's height is cut off by this cell as well.
  PixelRect cell = intersect(bounds, PixelRect{x, y, x + run.width, y + metrics.height});
  if (cell.empty()) return;
  Surface& surface = *dc.surface;
  PixelFormat format = surface.format();
  if (dc.backgroundMode == OPAQUE) fillSolid(dc, cell, dc.background);
  std::uint32_t ink = deviceColor(dc, format, dc.text);
  // The mode must fit the format, because drawGlyph writes 32-bit pixels for kGray and single
  // bytes otherwise.
  GlyphMode mode = format == PixelFormat::kXrgb32 ? GlyphMode::kGray : GlyphMode::kMono;
  int baseline = y + metrics.ascent;
  for (const PlacedChar& placed : run.chars) {
    const GlyphImage& image = font.instance->glyph(placed.code, placed.doubleByte, mode);
    int left = x + placed.x + image.left;
    // image.top counts upwards from the baseline: with y 10, ascent 12 and image.top 9, the image
    // starts at row 13.
    int top = baseline - image.top;
    PixelRect box = intersect(cell, PixelRect{left, top, left + image.width, top + image.rows});
    forEachVisibleRect(dc, box, [&](const PixelRect& part) {
      drawGlyph(surface, image, left, top, part, ink, mode);
    });
  }
  // drawGlyph writes straight into the rows, so the damage is recorded here, once for the whole
  // cell.
  forEachVisibleRect(dc, cell, [&](const PixelRect& part) {
    surface.markDamaged(part.left, part.top, part.right, part.bottom);
  });
  auto line = [&](int left, int right, int rowTop) {
    PixelRect rect{left, y + rowTop, right, y + rowTop + metrics.lineThickness};
    fillSolid(dc, intersect(cell, rect), dc.text);
  };
  if (font.description->lfUnderline) line(x, x + run.width, metrics.underlineTop);
  if (font.description->lfStrikeOut) line(x, x + run.width, metrics.strikeoutTop);
  for (const PlacedChar& placed : run.chars) {
    if (placed.underlined) {
      // The line spans the character's advance, not the width of its ink.
      line(x + placed.x, x + placed.x + placed.advance, metrics.underlineTop);
    }
  }
}

}  // namespace gdi
