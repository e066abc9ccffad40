// How buttons look: push buttons with a black outline whose corners are cut off, a two-pixel
// bevel (white above and left, dark grey below and right) and the text centred; a default
// button's outline two pixels thick; pressed, the bevel gives way to a shadow along the top
// and left and the text moves down and right. Check boxes are a 13 × 13 box with the check
// mark and the text to its right; group boxes an etched frame with the text over its top line.
// Focused buttons and boxes put a dotted rectangle around their text; disabled ones grey it.
#include <algorithm>
#include <string>

#include "platform/user/controls/button.h"
#include "platform/user/user_state.h"

namespace user::controls {
namespace {

constexpr int kBoxSide = 13;
constexpr int kBoxTextGap = 4;
constexpr int kGroupTextIndent = 8;
constexpr int kGroupTextPad = 2;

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
  if (w < 4 || h < 4) return;
  const bool isDefault = buttonType(button) == BS_DEFPUSHBUTTON;
  const bool pushed = (flags & kPushedFlag) != 0;
  // The outline, its corner pixels left to what lies beneath.
  horizontalLine(dc, 1, 0, w - 2, kFrameColor);
  horizontalLine(dc, 1, h - 1, w - 2, kFrameColor);
  verticalLine(dc, 0, 1, h - 2, kFrameColor);
  verticalLine(dc, w - 1, 1, h - 2, kFrameColor);
  int b = 1;
  if (isDefault) {
    HBRUSH black = CreateSolidBrush(kFrameColor);
    const RECT inner = rectOf(1, 1, w - 1, h - 1);
    FrameRect(dc, &inner, black);
    DeleteObject(black);
    b = 2;
  }
  fillSolid(dc, rectOf(b, b, w - b, h - b), kFaceColor);
  const int iw = w - 2 * b, ih = h - 2 * b;
  if (pushed) {
    horizontalLine(dc, b, b, iw, kShadowColor);
    verticalLine(dc, b, b, ih, kShadowColor);
  } else {
    for (int i = 0; i < 2; ++i) {
      horizontalLine(dc, b, b + i, iw - 1 - i, kHighlightColor);
      verticalLine(dc, b + i, b, ih - 1 - i, kHighlightColor);
      horizontalLine(dc, b + i, h - b - 1 - i, iw - i, kShadowColor);
      verticalLine(dc, w - b - 1 - i, b + i, ih - i, kShadowColor);
    }
  }
  const int shift = pushed ? 1 : 0;
  const RECT area = rectOf(b + shift, b + shift, w - b + shift, h - b + shift);
  const std::string text = textOf(button);
  constexpr UINT kFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  drawLabel(dc, text, area, kFormat, !enabled(button));
  if ((flags & kFocusedFlag) != 0 && !text.empty()) {
    RECT focus = textBox(dc, text, area, kFormat);
    focus = rectOf(focus.left - 2, focus.top - 1, focus.right + 2, focus.bottom + 1);
    focus = clampTo(focus, rectOf(b + 2, b + 2, w - b - 2, h - b - 2));
    DrawFocusRect(dc, &focus);
  }
}

void paintCheckMark(HDC dc, int left, int top, COLORREF color) {
  // A bold tick inside the box's 11 × 11 inside: a short stroke down, a long one up.
  for (int x = 2; x <= 4; ++x) verticalLine(dc, left + x, top + x + 3, 3, color);
  for (int x = 5; x <= 8; ++x) verticalLine(dc, left + x, top + 11 - x, 3, color);
}

void paintCheckBox(HWND button, HDC dc, WORD flags) {
  const RECT client = clientRectOf(button);
  const int h = client.bottom;
  const bool grey = !enabled(button);
  fillSolid(dc, client, kFaceColor);
  const int boxTop = (h - kBoxSide) / 2;
  const RECT box = rectOf(0, boxTop, kBoxSide, boxTop + kBoxSide);
  HBRUSH frame = CreateSolidBrush(grey ? kShadowColor : kFrameColor);
  FrameRect(dc, &box, frame);
  DeleteObject(frame);
  const bool pushed = (flags & kPushedFlag) != 0;
  fillSolid(dc, rectOf(1, boxTop + 1, kBoxSide - 1, boxTop + kBoxSide - 1),
            pushed ? kFaceColor : kFieldColor);
  if (controlWord(button, kCheckWord) != 0) {
    paintCheckMark(dc, 1, boxTop + 1, grey ? kShadowColor : kFrameColor);
  }
  const std::string text = textOf(button);
  const RECT area = rectOf(kBoxSide + kBoxTextGap, 0, client.right, h);
  constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  drawLabel(dc, text, area, kFormat, grey);
  if ((flags & kFocusedFlag) != 0 && !text.empty()) {
    RECT focus = textBox(dc, text, area, kFormat);
    focus = rectOf(focus.left - 2, focus.top - 1, focus.right + 2, focus.bottom + 1);
    DrawFocusRect(dc, &focus);
  }
}

void paintGroupBox(HWND button, HDC dc) {
  const RECT client = clientRectOf(button);
  const int w = client.right, h = client.bottom;
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  const int lineY = metrics.tmHeight / 2;
  HBRUSH light = CreateSolidBrush(kHighlightColor);
  HBRUSH dark = CreateSolidBrush(kShadowColor);
  const RECT outer = rectOf(1, lineY + 1, w, h);
  const RECT inner = rectOf(0, lineY, w - 1, h - 1);
  FrameRect(dc, &outer, light);
  FrameRect(dc, &inner, dark);
  DeleteObject(light);
  DeleteObject(dark);
  const std::string text = textOf(button);
  if (text.empty()) return;
  RECT area = rectOf(kGroupTextIndent, 0, w - kGroupTextIndent, metrics.tmHeight);
  const RECT box = textBox(dc, text, area, DT_LEFT | DT_SINGLELINE);
  fillSolid(dc, rectOf(box.left - kGroupTextPad, 0, box.right + kGroupTextPad, metrics.tmHeight),
            kFaceColor);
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
