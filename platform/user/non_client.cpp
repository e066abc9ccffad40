// Drawing the non-client area in the platform's look: a black outline, a grey dialog frame,
// a navy caption bar (dark grey while inactive) with the title in white bold text centred,
// and the system-menu box at its left with its bar. Everything is drawn through the GDI into
// the window's surface, outside the client area that the program paints; every length is the
// platform's at 96 dpi scaled to the logical resolution, lines included.
#include "platform/user/non_client.h"

#include "platform/gdi/display.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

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

// A frame `thickness` pixels wide just inside the rectangle.
void outline(HDC dc, int left, int top, int right, int bottom, int thickness, COLORREF color) {
  fill(dc, left, top, right, top + thickness, color);
  fill(dc, left, bottom - thickness, right, bottom, color);
  fill(dc, left, top, left + thickness, bottom, color);
  fill(dc, right - thickness, top, right, bottom, color);
}

// The box at the caption's left that opens the system menu, `size` pixels square: a bar with
// its shadow, and the line at the box's right.
void systemMenuBox(HDC dc, int left, int top, int size) {
  const int u = borderWidth();
  fill(dc, left, top, left + size, top + size, kFace);
  fill(dc, left + size, top, left + size + u, top + size, kBlack);
  const int barTop = top + size / 2 - u;
  fill(dc, left + 3 * u, barTop + u, left + size - 2 * u, barTop + 4 * u, kBlack);
  fill(dc, left + 2 * u, barTop, left + size - 3 * u, barTop + 3 * u, kWhite);
  outline(dc, left + 2 * u, barTop, left + size - 3 * u, barTop + 3 * u, u, kShadow);
}

void caption(HDC dc, const Window& w, int frame, int width, bool active) {
  const int u = borderWidth();
  const int top = frame;
  const int bottom = frame + captionHeight() - u;  // the last rows are the line under the bar
  int left = frame;
  const int right = width - frame;
  fill(dc, left, bottom, right, bottom + u, kBlack);
  if ((w.style & WS_SYSMENU) != 0) {
    systemMenuBox(dc, left, top, bottom - top);
    left += bottom - top + u;
  }
  fill(dc, left, top, right, bottom, active ? kActiveCaption : kInactiveCaption);
  if (w.text.empty()) return;
  RECT text{std::int16_t(left + 2 * u), std::int16_t(top), std::int16_t(right - 2 * u),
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

int borderWidth() { return scaledToDpi(1); }

int dialogFrameWidth() { return scaledToDpi(4); }

int captionHeight() { return scaledToDpi(18); }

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
  const int u = borderWidth();
  outline(dc, 0, 0, width, height, u, kBlack);
  if (thickFrame(*w)) {
    fill(dc, u, u, width - u, height - u, kFace);
    // The inner line runs around the caption and the client area together.
    outline(dc, insets.left - u, insets.left - u, width - insets.right + u,
            height - insets.bottom + u, u, kBlack);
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
    const int bar = captionHeight() - borderWidth();
    if (point.y >= captionTop && point.y < captionTop + bar && point.x >= r.left + frame &&
        point.x < r.right - frame) {
      const bool box = (w->style & WS_SYSMENU) != 0 && point.x < r.left + frame + bar;
      return box ? HitArea::kSystemMenu : HitArea::kCaption;
    }
  }
  return HitArea::kBorder;
}

}  // namespace user
