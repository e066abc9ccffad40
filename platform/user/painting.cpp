// Painting: the update region (kept as its bounding rectangle), WM_PAINT through BeginPaint and
// EndPaint with WM_ERASEBKGND, and window DCs over the client area on the top-level window's
// surface. Releasing a window DC presents what it drew. Clipping children out of their parent
// and overlapping siblings out of each other is not done.
#include <algorithm>

#include "platform/gdi/display.h"
#include "platform/user/screen.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

using user::find;
using user::Window;

RECT clientArea(const Window& w) {
  return RECT{0, 0, std::int16_t(w.clientRect.right - w.clientRect.left),
              std::int16_t(w.clientRect.bottom - w.clientRect.top)};
}

RECT unite(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) return RECT{};
  return r;
}

bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  Window* w = find(window);
  if (w == nullptr) return;
  RECT area = rect != nullptr ? intersect(*rect, clientArea(*w)) : clientArea(*w);
  if (empty(area)) return;
  w->invalid = w->invalid ? unite(*w->invalid, area) : area;
  if (erase != 0) w->eraseNeeded = true;
}

void ValidateRect(HWND window, const RECT* rect) {
  Window* w = find(window);
  if (w == nullptr || !w->invalid) return;
  const RECT& invalid = *w->invalid;
  if (rect == nullptr || (rect->left <= invalid.left && rect->top <= invalid.top &&
                          rect->right >= invalid.right && rect->bottom >= invalid.bottom)) {
    w->invalid.reset();
    w->eraseNeeded = false;
  }
}

void UpdateWindow(HWND window) {
  const Window* w = find(window);
  if (w != nullptr && w->invalid && user::visibleOnScreen(window)) {
    SendMessage(window, WM_PAINT, 0, 0);
  }
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = find(window);
  if (w == nullptr || paint == nullptr) return nullptr;
  const RECT area = w->invalid.value_or(RECT{});
  const bool erase = w->eraseNeeded;
  w->invalid.reset();
  w->eraseNeeded = false;
  HDC dc = GetDC(window);
  paint->hdc = dc;
  paint->rcPaint = area;
  // fErase tells the program that the background still needs erasing.
  paint->fErase = erase && SendMessage(window, WM_ERASEBKGND, dc.value, 0) == 0 ? TRUE : FALSE;
  return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint != nullptr) ReleaseDC(window, paint->hdc);
}

HDC GetDC(HWND window) {
  HWND top = user::topLevelOf(window);
  Window* t = find(top);
  Window* w = find(window);
  if (t == nullptr || w == nullptr || !t->surface) return nullptr;
  const RECT area = user::clientRectOnSurface(window);
  HDC dc = createWindowDc(*t->surface, area);
  if (!dc) return dc;
  // A child draws only inside its ancestors' client areas, never over their frames.
  RECT visible = area;
  for (HWND current = window; current != top;) {
    const Window* c = find(current);
    if (c == nullptr) break;
    current = c->parent;
    visible = intersect(visible, user::clientRectOnSurface(current));
  }
  if (!(visible == area)) {
    IntersectClipRect(dc, visible.left - area.left, visible.top - area.top,
                      visible.right - area.left, visible.bottom - area.top);
  }
  w->dcs.push_back(dc);
  return dc;
}

int ReleaseDC(HWND window, HDC dc) {
  Window* w = find(window);
  if (w == nullptr) return 0;
  auto it = std::find(w->dcs.begin(), w->dcs.end(), dc);
  if (it == w->dcs.end()) return 0;
  w->dcs.erase(it);
  const int released = releaseWindowDc(dc) ? 1 : 0;
  // What the DC drew reaches the screen now, not only when the program next reads a message.
  user::presentScreen();
  return released;
}
