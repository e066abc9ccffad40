// TextOut and ExtTextOut, the background mode, and the measures of text: GetTextExtent and
// GetTextMetrics. Text starts at its cell's top-left corner; SetTextAlign, the current
// position (TA_UPDATECP) and rotated text are left out.
#include <algorithm>

#include "platform/gdi/clip.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/pat_blt.h"
#include "platform/gdi/text_run.h"

namespace {

// Draws the program's strings into a DC and measures them. The text calls look up the DC and its
// selected font and give FALSE or 0 if either is missing. The bytes then pass through programText
// and decodeText to layoutRun; ExtTextOut paints the resulting run, while GetTextExtent takes only
// its width, so measured and drawn widths agree when no dx is given. Callers use DC coordinates,
// and the DC's origin is added before painting, which works in surface coordinates.
PixelRect onSurface(const DeviceContext& dc, const RECT& rect) {
  return PixelRect{dc.originX + rect.left, dc.originY + rect.top, dc.originX + rect.right,
                   dc.originY + rect.bottom};
}

}  // namespace

int SetBkMode(HDC handle, int mode) {
  DeviceContext* dc = findDc(handle);
  // An unknown mode leaves the current one in place; 0 is the failure answer.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->backgroundMode;
  dc->backgroundMode = mode;
  return previous;
}

int GetBkMode(HDC handle) {
  DeviceContext* dc = findDc(handle);
  return dc ? dc->backgroundMode : 0;
}

BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                UINT count, const INT* dx) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return FALSE;
  gdi::SelectedFont font = gdi::selectedFont(*dc);
  if (!font) return FALSE;
  // This fill does not depend on the background mode or on the text, so it happens even when the
  // run turns out empty. It must come before paintRun, or it would cover the glyphs.
  if (rect && (options & ETO_OPAQUE)) gdi::fillSolid(*dc, onSurface(*dc, *rect), dc->background);
  PixelRect bounds = rect && (options & ETO_CLIPPED) ? onSurface(*dc, *rect) : dc->clip;
  std::vector<gdi::TextChar> chars = gdi::decodeText(gdi::programText(text, count));
  gdi::TextRun run = gdi::layoutRun(*font.instance, chars, gdi::RunOptions{dx, 0});
  // Coordinates are cut to 16 signed bits before the origin is added, so an x of 65535 counts as
  // -1.
  gdi::paintRun(*dc, font, run, dc->originX + std::int16_t(x), dc->originY + std::int16_t(y),
                bounds);
  return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  // The length passed on is that of the view programText returned, not the caller's count.
  std::string_view bytes = gdi::programText(text, count);
  return ExtTextOut(dc, x, y, 0, nullptr, bytes.data(), UINT(bytes.size()), nullptr);
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int count) {
  DeviceContext* dc = findDc(handle);
  if (!dc) return 0;
  gdi::SelectedFont font = gdi::selectedFont(*dc);
  if (!font) return 0;
  std::vector<gdi::TextChar> chars = gdi::decodeText(gdi::programText(text, count));
  int width = gdi::layoutRun(*font.instance, chars).width;
  int height = font.instance->metrics().height;
  // The width goes in the low word and the height in the high one: 100 by 16 pixels gives
  // 0x00100064. Clamping makes an overlong run read as 65535 instead of wrapping to a small width.
  return DWORD(WORD(std::clamp(width, 0, 0xFFFF))) | DWORD(WORD(height)) << 16;
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* out) {
  DeviceContext* dc = findDc(handle);
  if (!dc || !out) return FALSE;
  gdi::SelectedFont font = gdi::selectedFont(*dc);
  if (!font) return FALSE;
  const gdi::FontMetrics& m = font.instance->metrics();
  TEXTMETRIC metrics{};
  metrics.tmHeight = INT(m.height);
  metrics.tmAscent = INT(m.ascent);
  metrics.tmDescent = INT(m.descent);
  metrics.tmInternalLeading = INT(m.internalLeading);
  metrics.tmExternalLeading = INT(m.externalLeading);
  metrics.tmAveCharWidth = INT(m.aveCharWidth);
  metrics.tmMaxCharWidth = INT(m.maxCharWidth);
  metrics.tmWeight = INT(m.weight);
  metrics.tmItalic = m.italic ? 1 : 0;
  // These two come from the font's description because paintRun draws both lines itself from the
  // same flags.
  metrics.tmUnderlined = font.description->lfUnderline ? 1 : 0;
  metrics.tmStruckOut = font.description->lfStrikeOut ? 1 : 0;
  metrics.tmFirstChar = 0x20;
  metrics.tmLastChar = 0xFF;
  metrics.tmDefaultChar = '?';
  metrics.tmBreakChar = ' ';
  // The platform's pitch bit is set for a variable-pitch font, despite its name.
  metrics.tmPitchAndFamily =
      BYTE((font.description->lfPitchAndFamily & 0xF0) | (m.fixedPitch ? 0 : 1));
  metrics.tmCharSet = font.description->lfCharSet;
  metrics.tmDigitizedAspectX = 96;
  metrics.tmDigitizedAspectY = 96;
  *out = metrics;
  return TRUE;
}
