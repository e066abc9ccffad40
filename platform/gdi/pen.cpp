// Pens and the lines they draw: CreatePen, MoveTo, LineTo and Rectangle. Lines are one pixel
// wide whatever the pen's width; dashed and dotted pens fill their gaps with the background
// colour in OPAQUE mode. Wide pens, PS_INSIDEFRAME and ROP2 modes are left out.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/gdi/clip.h"
#include "platform/gdi/color_match.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pat_blt.h"

namespace {

// On and off runs of a styled line, in pixels, starting with an on run.
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};

std::span<const int> patternOf(int style) {
  if (style == PS_DASH) return kDash;
  if (style == PS_DOT) return kDot;
  return {};
}

// Whether pixel `step` of a line in the pattern is drawn with the pen (true) or is a gap.
bool onAt(std::span<const int> pattern, int step) {
  if (pattern.empty()) return true;
  int period = 0;
  for (int run : pattern) period += run;
  int position = step % period;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (position < pattern[i]) return i % 2 == 0;
    position -= pattern[i];
  }
  return true;
}

void plot(DeviceContext& dc, int x, int y, std::uint32_t value) {
  if (gdi::visible(dc, x, y)) dc.surface->setPixel(x, y, value);
}

// The pixels from (x0, y0) up to, not including, (x1, y1), in surface coordinates.
void drawLine(DeviceContext& dc, const PenData& pen, int x0, int y0, int x1, int y1) {
  if (pen.invisible) return;
  PixelFormat format = dc.surface->format();
  std::uint32_t ink = deviceColor(dc, format, pen.color);
  std::uint32_t gap = deviceColor(dc, format, dc.background);
  bool fillGaps = dc.backgroundMode == OPAQUE;
  std::span<const int> pattern = patternOf(pen.style);
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (int step = 0; x0 != x1 || y0 != y1; ++step) {
    if (onAt(pattern, step)) {
      plot(dc, x0, y0, ink);
    } else if (fillGaps) {
      plot(dc, x0, y0, gap);
    }
    int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += sx;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

}  // namespace

HPEN CreatePen(int style, int /*width*/, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) {
    return nullptr;
  }
  return HPEN(addObject(GdiObject{PenData{color, style == PS_NULL, style}}));
}

DWORD MoveTo(HDC handle, int x, int y) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return 0;
  DWORD previous = DWORD(WORD(dc->penX)) | DWORD(WORD(dc->penY)) << 16;
  dc->penX = std::int16_t(x);
  dc->penY = std::int16_t(y);
  return previous;
}

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return FALSE;
  const PenData* pen = findData<PenData>(dc->pen.value);
  int toX = std::int16_t(x), toY = std::int16_t(y);
  if (pen) {
    drawLine(*dc, *pen, dc->originX + dc->penX, dc->originY + dc->penY, dc->originX + toX,
             dc->originY + toY);
  }
  dc->penX = toX;
  dc->penY = toY;
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return FALSE;
  int x0 = dc->originX + std::min<int>(std::int16_t(left), std::int16_t(right));
  int x1 = dc->originX + std::max<int>(std::int16_t(left), std::int16_t(right));
  int y0 = dc->originY + std::min<int>(std::int16_t(top), std::int16_t(bottom));
  int y1 = dc->originY + std::max<int>(std::int16_t(top), std::int16_t(bottom));
  if (x1 - x0 < 2 || y1 - y0 < 2) return TRUE;
  const PenData* pen = findData<PenData>(dc->pen.value);
  bool outlined = pen && !pen->invisible;
  if (const BrushData* brush = findData<BrushData>(dc->brush.value); brush && !brush->hollow) {
    // Without an outline the shape is a pixel smaller, as on the platform.
    PixelRect inside = outlined ? PixelRect{x0 + 1, y0 + 1, x1 - 1, y1 - 1}
                                : PixelRect{x0, y0, x1 - 1, y1 - 1};
    gdi::fillSolid(*dc, inside, brush->color);
  }
  if (!outlined) return TRUE;
  const int corners[][2] = {{x0, y0}, {x1 - 1, y0}, {x1 - 1, y1 - 1}, {x0, y1 - 1}, {x0, y0}};
  for (int i = 0; i < 4; ++i) {
    drawLine(*dc, *pen, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]);
  }
  return TRUE;
}
