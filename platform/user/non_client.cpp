// Drawing the non-client area in the platform's look: a black outline, a grey dialog frame,
// a navy caption bar (dark grey while inactive) with the title in white bold text centred,
// and the system-menu box at its left with its bar. Everything is drawn through the GDI into
// the window's surface, outside the client area that the program paints.
#include "platform/user/non_client.h"

#include "platform/gdi/display.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

constexpr int kCaptionHeight = 18;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kFace = RGB(192, 192, 192);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kActiveCaption = RGB(0, 0, 128);
const COLORREF kInactiveCaption = RGB(128, 128, 128);

bool thickFrame(const Window& w) {
  return (w.exStyle & WS_EX_DLGMODALFRAME) != 0 || (w.style & WS_DLGFRAME) != 0 ||
         (w.style & WS_THICKFRAME) != 0;
}

bool hasCaption(const Window& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (left >= right || top >= bottom) return;
  HBRUSH brush = CreateSolidBrush(color);
  RECT r{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void outline(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  fill(dc, left, top, right, top + 1, color);
  fill(dc, left, bottom - 1, right, bottom, color);
  fill(dc, left, top, left + 1, bottom, color);
  fill(dc, right - 1, top, right, bottom, color);
}

// The box at the caption's left that opens the system menu: a bar with its shadow.
void systemMenuBox(HDC dc, int left, int top, int size) {
  fill(dc, left, top, left + size, top + size, kFace);
  fill(dc, left + size, top, left + size + 1, top + size, kBlack);
  const int barTop = top + size / 2 - 1;
  fill(dc, left + 3, barTop + 1, left + size - 2, barTop + 4, kBlack);
  fill(dc, left + 2, barTop, left + size - 3, barTop + 3, kWhite);
  outline(dc, left + 2, barTop, left + size - 3, barTop + 3, kShadow);
  fill(dc, left + 3, barTop + 1, left + size - 4, barTop + 2, kWhite);
}

void caption(HDC dc, const Window& w, int frame, int width, bool active) {
  const int top = frame;
  const int bottom = frame + kCaptionHeight - 1;  // the last row is the line under the bar
  int left = frame;
  const int right = width - frame;
  fill(dc, left, bottom, right, bottom + 1, kBlack);
  if ((w.style & WS_SYSMENU) != 0) {
    systemMenuBox(dc, left, top, bottom - top);
    left += bottom - top + 1;
  }
  fill(dc, left, top, right, bottom, active ? kActiveCaption : kInactiveCaption);
  if (w.text.empty()) return;
  RECT text{std::int16_t(left + 2), std::int16_t(top), std::int16_t(right - 2),
            std::int16_t(bottom)};
  const int saved = SetBkMode(dc, TRANSPARENT);
  const COLORREF color = SetTextColor(dc, kWhite);
  HFONT previous = SelectObject(dc, HFONT(GetStockObject(SYSTEM_FONT)));
  DrawText(dc, w.text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  SetTextColor(dc, color);
  SetBkMode(dc, saved);
}

}  // namespace

bool drawnActive(HWND window) { return window && state().active == window; }

void paintNonClient(HWND window, bool active) {
  HWND top = topLevelOf(window);
  Window* t = find(top);
  const Window* w = find(window);
  if (t == nullptr || w == nullptr || !t->surface) return;
  const RECT insets = frameInsets(w->style, w->exStyle);
  if (insets.left == 0 && insets.top == 0) return;
  const RECT onScreen = windowRectOnScreen(window);
  const RECT area{std::int16_t(onScreen.left - t->windowRect.left),
                  std::int16_t(onScreen.top - t->windowRect.top),
                  std::int16_t(onScreen.right - t->windowRect.left),
                  std::int16_t(onScreen.bottom - t->windowRect.top)};
  HDC dc = createWindowDc(*t->surface, area);
  if (!dc) return;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // Everything outside the client area belongs to the frame.
  ExcludeClipRect(dc, insets.left, insets.top, width - insets.right, height - insets.bottom);
  outline(dc, 0, 0, width, height, kBlack);
  if (thickFrame(*w)) {
    fill(dc, 1, 1, width - 1, height - 1, kFace);
    // The inner line runs around the caption and the client area together.
    outline(dc, insets.left - 1, insets.left - 1, width - insets.right + 1,
            height - insets.bottom + 1, kBlack);
  }
  if (hasCaption(*w)) caption(dc, *w, thickFrame(*w) ? insets.left : 0, width, active);
  releaseWindowDc(dc);
}

HitArea hitTest(HWND window, POINT point) {
  const Window* w = find(window);
  if (w == nullptr) return HitArea::kNowhere;
  const RECT r = windowRectOnScreen(window);
  if (point.x < r.left || point.x >= r.right || point.y < r.top || point.y >= r.bottom) {
    return HitArea::kNowhere;
  }
  const RECT client = clientRectOnScreen(window);
  if (point.x >= client.left && point.x < client.right && point.y >= client.top &&
      point.y < client.bottom) {
    return HitArea::kClient;
  }
  if (hasCaption(*w)) {
    const int frame = thickFrame(*w) ? frameInsets(w->style, w->exStyle).left : 0;
    const int captionTop = r.top + frame;
    if (point.y >= captionTop && point.y < captionTop + kCaptionHeight - 1 &&
        point.x >= r.left + frame && point.x < r.right - frame) {
      const bool box = (w->style & WS_SYSMENU) != 0 &&
                       point.x < r.left + frame + kCaptionHeight - 1;
      return box ? HitArea::kSystemMenu : HitArea::kCaption;
    }
  }
  return HitArea::kBorder;
}

}  // namespace user
