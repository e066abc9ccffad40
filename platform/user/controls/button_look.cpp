// How buttons look: push buttons with a black outline whose corners are cut off, a two-pixel
// bevel (white above and left, dark grey below and right) and the text centred; a default
// button's outline two pixels thick; pressed, the bevel gives way to a shadow along the top
// and left and the text moves down and right. Check boxes are a 13 × 13 box, crossed from
// corner to corner when checked, with the text to its right; group boxes a single line in the
// frame colour with the text over its top line.
// Focused buttons and boxes put a dotted rectangle around their text; disabled ones grey it.
// These are the sizes at 96 dpi; every length, lines included, grows with the logical resolution.
#include <algorithm>
#include <string>

#include "platform/gdi/display.h"
#include "platform/user/controls/button.h"
#include "platform/user/user_state.h"

namespace user::controls {
namespace {

constexpr int kBoxSide = 13;
constexpr int kBoxTextGap = 4;
constexpr int kGroupTextIndent = 8;
constexpr int kGroupTextPad = 2;

// A frame of `thickness` one-pixel frames, inwards from `outer`.
void thickFrame(HDC dc, RECT outer, int thickness, HBRUSH brush) {
  for (int i = 0; i < thickness && outer.left < outer.right && outer.top < outer.bottom; ++i) {
    FrameRect(dc, &outer, brush);
    outer = RECT{std::int16_t(outer.left + 1), std::int16_t(outer.top + 1),
                 std::int16_t(outer.right - 1), std::int16_t(outer.bottom - 1)};
  }
}

// A bar `u` pixels thick from (x, y), `length` along x or down along y.
void horizontalBar(HDC dc, int x, int y, int length, int u, COLORREF color) {
  for (int i = 0; i < u; ++i) horizontalLine(dc, x, y + i, length, color);
}

void verticalBar(HDC dc, int x, int y, int length, int u, COLORREF color) {
  for (int i = 0; i < u; ++i) verticalLine(dc, x + i, y, length, color);
}

std::string textOf(HWND window) {
  const Window* w = find(window);
  return w != nullptr ? w->text : std::string();
}

RECT rectOf(int left, int top, int right, int bottom) {
  return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
}

// The text's own box when drawn at `area` with `format`: where the focus rectangle goes.
RECT textBox(HDC dc, const std::string& text, const RECT& area, UINT format) {
  RECT measured = area;
  DrawText(dc, text.c_str(), -1, &measured, (format & ~(DT_CENTER | DT_VCENTER)) | DT_CALCRECT);
  const int width = measured.right - measured.left;
  const int height = measured.bottom - measured.top;
  int left = area.left;
  if ((format & DT_CENTER) != 0) left = (area.left + area.right - width) / 2;
  const int top = (area.top + area.bottom - height) / 2;
  return rectOf(left, top, left + width, top + height);
}

RECT clampTo(RECT r, const RECT& bounds) {
  r.left = std::max(r.left, bounds.left);
  r.top = std::max(r.top, bounds.top);
  r.right = std::min(r.right, bounds.right);
  r.bottom = std::min(r.bottom, bounds.bottom);
  return r;
}

void drawLabel(HDC dc, const std::string& text, RECT area, UINT format, bool grey) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, grey ? kGrayTextColor : kTextColor);
  DrawText(dc, text.c_str(), -1, &area, format);
}

void paintPushButton(HWND button, HDC dc, WORD flags) {
  const RECT client = clientRectOf(button);
  const int w = client.right, h = client.bottom;
  const int u = scaledToDpi(1);
  if (w < 4 * u || h < 4 * u) return;
  const bool isDefault = buttonType(button) == BS_DEFPUSHBUTTON;
  const bool pushed = (flags & kPushedFlag) != 0;
  // The outline, its corners left to what lies beneath.
  horizontalBar(dc, u, 0, w - 2 * u, u, kFrameColor);
  horizontalBar(dc, u, h - u, w - 2 * u, u, kFrameColor);
  verticalBar(dc, 0, u, h - 2 * u, u, kFrameColor);
  verticalBar(dc, w - u, u, h - 2 * u, u, kFrameColor);
  int b = u;
  if (isDefault) {
    HBRUSH black = CreateSolidBrush(kFrameColor);
    thickFrame(dc, rectOf(u, u, w - u, h - u), u, black);
    DeleteObject(black);
    b = 2 * u;
  }
  fillSolid(dc, rectOf(b, b, w - b, h - b), kFaceColor);
  const int iw = w - 2 * b, ih = h - 2 * b;
  if (pushed) {
    horizontalBar(dc, b, b, iw, u, kShadowColor);
    verticalBar(dc, b, b, ih, u, kShadowColor);
  } else {
    for (int i = 0; i < 2 * u; ++i) {
      horizontalLine(dc, b, b + i, iw - 1 - i, kHighlightColor);
      verticalLine(dc, b + i, b, ih - 1 - i, kHighlightColor);
      horizontalLine(dc, b + i, h - b - 1 - i, iw - i, kShadowColor);
      verticalLine(dc, w - b - 1 - i, b + i, ih - i, kShadowColor);
    }
  }
  const int shift = pushed ? u : 0;
  const RECT area = rectOf(b + shift, b + shift, w - b + shift, h - b + shift);
  const std::string text = textOf(button);
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  drawLabel(dc, text, area, kFormat, !enabled(button));
  if ((flags & kFocusedFlag) != 0 && !text.empty()) {
    RECT focus = textBox(dc, text, area, kFormat);
    focus = rectOf(focus.left - 2 * u, focus.top - u, focus.right + 2 * u, focus.bottom + u);
    focus = clampTo(focus, rectOf(b + 2 * u, b + 2 * u, w - b - 2 * u, h - b - 2 * u));
    DrawFocusRect(dc, &focus);
  }
}

void paintCheckMark(HDC dc, int left, int top, int u, COLORREF color) {
  // An X across the box's 11 × 11 inside, a line u pixels wide from corner to corner each way.
  constexpr int kInside = kBoxSide - 2;
  for (int i = 0; i < kInside; ++i) {
    horizontalBar(dc, left + i * u, top + i * u, u, u, color);
    horizontalBar(dc, left + (kInside - 1 - i) * u, top + i * u, u, u, color);
  }
}

void paintCheckBox(HWND button, HDC dc, WORD flags) {
  const RECT client = clientRectOf(button);
  const int h = client.bottom;
  const int u = scaledToDpi(1);
  const int side = kBoxSide * u;
  const bool grey = !enabled(button);
  fillSolid(dc, client, kFaceColor);
  const int boxTop = (h - side) / 2;
  const RECT box = rectOf(0, boxTop, side, boxTop + side);
  HBRUSH frame = CreateSolidBrush(grey ? kShadowColor : kFrameColor);
  thickFrame(dc, box, u, frame);
  DeleteObject(frame);
  const bool pushed = (flags & kPushedFlag) != 0;
  fillSolid(dc, rectOf(u, boxTop + u, side - u, boxTop + side - u),
            pushed ? kFaceColor : kFieldColor);
  if (controlWord(button, kCheckWord) != 0) {
    paintCheckMark(dc, u, boxTop + u, u, grey ? kShadowColor : kFrameColor);
  }
  const std::string text = textOf(button);
  const RECT area = rectOf(side + scaledToDpi(kBoxTextGap), 0, client.right, h);
  constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  drawLabel(dc, text, area, kFormat, grey);
  if ((flags & kFocusedFlag) != 0 && !text.empty()) {
    RECT focus = textBox(dc, text, area, kFormat);
    focus = rectOf(focus.left - 2 * u, focus.top - u, focus.right + 2 * u, focus.bottom + u);
    DrawFocusRect(dc, &focus);
  }
}

void paintGroupBox(HWND button, HDC dc) {
  const RECT client = clientRectOf(button);
  const int w = client.right, h = client.bottom;
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const int lineY = metrics.tmHeight / 2;
  HBRUSH frame = CreateSolidBrush(kFrameColor);
  thickFrame(dc, rectOf(0, lineY, w, h), scaledToDpi(1), frame);
  DeleteObject(frame);
  const std::string text = textOf(button);
  if (text.empty()) return;
  const int indent = scaledToDpi(kGroupTextIndent);
  const int pad = scaledToDpi(kGroupTextPad);
  RECT area = rectOf(indent, 0, w - indent, metrics.tmHeight);
  const RECT box = textBox(dc, text, area, DT_LEFT | DT_SINGLELINE);
  fillSolid(dc, rectOf(box.left - pad, 0, box.right + pad, metrics.tmHeight), kFaceColor);
  drawLabel(dc, text, area, DT_LEFT | DT_SINGLELINE, !enabled(button));
}

}  // namespace

void paintButton(HWND button, HDC dc) {
  const HFONT previous = selectControlFont(dc, button);
  const WORD flags = controlWord(button, kFlagsWord);
  const DWORD type = buttonType(button);
  if (isPushButton(type)) {
    paintPushButton(button, dc, flags);
  } else if (isCheckBox(type)) {
    paintCheckBox(button, dc, flags);
  } else if (type == BS_GROUPBOX) {
    paintGroupBox(button, dc);
  }
  if (previous) SelectObject(dc, previous);
}

}  // namespace user::controls
