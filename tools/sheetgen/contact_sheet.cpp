/*
 * Paints palette-index pictures onto a dark grey RGB canvas and then draws guide lines round them.
 * The canvas itself records what is taken: a guide pixel is set only where the exact background
 * colour remains. Figures must therefore be painted before guides, and where two guides meet, the
 * one drawn first stays.
 */
#include "tools/sheetgen/contact_sheet.h"

#include <algorithm>

#include "core/sprite_frame.h"

namespace sheetgen {

namespace {

// Dark grey, so that black (transparent) pixels inside a figure would show.
constexpr Rgb8 kBackground{54, 54, 60};
constexpr Rgb8 kFrameEdge{104, 104, 124};
constexpr Rgb8 kHotSpot{255, 72, 72};
constexpr Rgb8 kGround{90, 170, 96};
constexpr int kGap = 12;

void Put(RgbImage& image, int x, int y, Rgb8 c) { image.set(x, y, c.r, c.g, c.b); }

// Positions outside the image count as not background, which clips guides at the canvas border.
bool IsBackground(const RgbImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  const std::size_t i = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 3;
  return image.rgb[i] == kBackground.r && image.rgb[i + 1] == kBackground.g &&
         image.rgb[i + 2] == kBackground.b;
}

// Guides go only where no figure pixel is, so they never hide the drawing.
void Guide(RgbImage& image, int x, int y, Rgb8 c) {
  if (IsBackground(image, x, y)) Put(image, x, y, c);
}

// Copies the w x h rectangle at (sx, sy) to (ox, oy), each pixel becoming a zoom x zoom block. At
// zoom 4, source pixel (2, 1) fills columns ox+8 to ox+11 and rows oy+4 to oy+7. Both black
// indices are skipped, so the grey stays there for guides to use.
void PaintIndices(RgbImage& out, const IndexImage& image, const Palette& palette, int sx, int sy,
                  int w, int h, int ox, int oy, int zoom) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t index = image.at(sx + x, sy + y);
      if (index == kTransparentIndex || index == kSecondBlackIndex) continue;
      const Rgb8 c = palette.colours[index];
      for (int zy = 0; zy < zoom; ++zy) {
        for (int zx = 0; zx < zoom; ++zx) Put(out, ox + x * zoom + zx, oy + y * zoom + zy, c);
      }
    }
  }
}

void Cross(RgbImage& out, int x, int y, int arm) {
  for (int d = -arm; d <= arm; ++d) {
    Guide(out, x + d, y, kHotSpot);
    Guide(out, x, y + d, kHotSpot);
  }
}

// The edge runs along the rectangle's own outermost pixels, hence the - 1, and breaks where the
// figure touches it.
void Rectangle(RgbImage& out, int x, int y, int w, int h) {
  for (int i = 0; i < w; ++i) {
    Guide(out, x + i, y, kFrameEdge);
    Guide(out, x + i, y + h - 1, kFrameEdge);
  }
  for (int j = 0; j < h; ++j) {
    Guide(out, x, y + j, kFrameEdge);
    Guide(out, x + w - 1, y + j, kFrameEdge);
  }
}

}  // namespace

const std::vector<FrameGroup>& FrameGroups() {
  // A frame may recur within a group or across groups. Each name becomes part of a file name, so
  // it must be unique.
  static const std::vector<FrameGroup> groups = {
      {"stance", {0, 1, 2, 3}},
      {"rising-punch", {4, 5, 6, 7, 8, 9, 10, 40}},
      {"somersault", {11, 16, 12, 13, 14, 15, 16, 40}},
      {"dive", {17, 18, 19, 20}},
      {"roll", {20, 21, 22, 23, 4}},
      {"fist-and-victory", {24, 27, 28, 29, 30, 31, 32, 33}},
      {"drop-in", {34, 35, 36, 37, 38, 39, 40}},
      {"landing", {40, 41, 42}},
  };
  return groups;
}

RgbImage ContactSheet(const SheetArt& art) {
  RgbImage out(art.sheet.width, art.sheet.height, kBackground.r, kBackground.g, kBackground.b);
  PaintIndices(out, art.sheet, art.palette, 0, 0, art.sheet.width, art.sheet.height, 0, 0, 1);
  for (const SpriteFrame& f : kSpriteFrames) {
    Rectangle(out, f.srcX, f.srcY, f.width, f.height);
    Cross(out, f.srcX + f.hotX, f.srcY + f.hotY, 3);
  }
  return out;
}

RgbImage ZoomStrip(const SheetArt& art, const FrameGroup& group, int zoom) {
  // Frames stand on one common ground line, so their hot spots line up across the strip.
  int width = kGap;
  int above = 0;
  int below = 0;
  for (int frame : group.frames) {
    const SpriteFrame& f = kSpriteFrames[std::size_t(frame)];
    width += f.width * zoom + kGap;
    // The + 1 counts the hot spot's own row, so the ground line falls just beneath it. With zoom
    // 4, hotY 50 and height 60, above is 204 and below is 36; groundY is then 216 and the frame's
    // top is 12.
    above = std::max(above, (f.hotY + 1) * zoom);
    below = std::max(below, (f.height - f.hotY - 1) * zoom);
  }
  const int groundY = kGap + above;
  RgbImage out(width, above + below + 2 * kGap, kBackground.r, kBackground.g, kBackground.b);
  int x = kGap;
  for (int frame : group.frames) {
    const SpriteFrame& f = kSpriteFrames[std::size_t(frame)];
    const int top = groundY - (f.hotY + 1) * zoom;
    PaintIndices(out, art.sheet, art.palette, f.srcX, f.srcY, f.width, f.height, x, top, zoom);
    Rectangle(out, x, top, f.width * zoom, f.height * zoom);
    for (int i = 0; i < f.width * zoom; ++i) Guide(out, x + i, groundY, kGround);
    // Half a zoom step puts the cross in the middle of the enlarged hot-spot pixel. Drawn last, it
    // leaves the frame edge and ground line intact where they cross.
    Cross(out, x + f.hotX * zoom + zoom / 2, top + f.hotY * zoom + zoom / 2, 2 * zoom);
    x += f.width * zoom + kGap;
  }
  return out;
}

RgbImage Enlarged(const IndexImage& image, const Palette& palette, int zoom) {
  RgbImage out(image.width * zoom, image.height * zoom, kBackground.r, kBackground.g,
               kBackground.b);
  PaintIndices(out, image, palette, 0, 0, image.width, image.height, 0, 0, zoom);
  return out;
}

}  // namespace sheetgen
