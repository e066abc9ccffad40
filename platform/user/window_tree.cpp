// Where windows lie: top-level windows in screen pixels, children in their parent's client
// pixels, and the frame a style puts around a client area. Regions and clipping of siblings
// are not here: a window's area is its rectangle.
#include "platform/user/window_tree.h"

#include "platform/user/non_client.h"
#include "platform/user/window_surface.h"

#include <algorithm>

namespace user {
namespace {

RECT offset(RECT r, int dx, int dy) {
  return RECT{std::int16_t(r.left + dx), std::int16_t(r.top + dy), std::int16_t(r.right + dx),
              std::int16_t(r.bottom + dy)};
}

// Right and bottom edges lie outside, so where two windows meet at x = 100, that column belongs
// only to the right one.
bool contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible child of `window` under the screen point, or the window itself.
HWND deepestAt(HWND window, POINT point) {
  // Children are kept in creation order and walked backwards, so the newest wins where siblings
  // overlap.
  std::vector<HWND> children = childrenOf(window);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const Window* child = find(*it);
    if (child != nullptr && (child->style & WS_VISIBLE) != 0 &&
        contains(windowRectOnScreen(*it), point)) {
      return deepestAt(*it, point);
    }
  }
  return window;
}

}  // namespace

bool isTopLevel(const Window& window) { return (window.style & WS_CHILD) == 0; }

HWND topLevelOf(HWND window) {
  // Climbs from parent to parent; a stale handle on the way ends the loop with null.
  for (HWND current = window; const Window* w = find(current); current = w->parent) {
    if (isTopLevel(*w)) return current;
  }
  return nullptr;
}

RECT windowRectOnScreen(HWND window) {
  const Window* w = find(window);
  if (w == nullptr) return RECT{};
  if (isTopLevel(*w)) return w->windowRect;
  // Each level adds its parent's client origin: a child at 5, in a parent whose client area starts
  // at 20, in a top-level client area at 104, lies at 129.
  RECT parentClient = clientRectOnScreen(w->parent);
  return offset(w->windowRect, parentClient.left, parentClient.top);
}

RECT clientRectOnScreen(HWND window) {
  const Window* w = find(window);
  if (w == nullptr) return RECT{};
  if (isTopLevel(*w)) return w->clientRect;
  RECT parentClient = clientRectOnScreen(w->parent);
  return offset(w->clientRect, parentClient.left, parentClient.top);
}

RECT clientRectOnSurface(HWND window) {
  HWND top = topLevelOf(window);
  const Window* t = find(top);
  if (t == nullptr) return RECT{};
  // The surface starts at the window's outer corner, frame included: a window at 100 with its
  // client area at 104 gives 4.
  return offset(clientRectOnScreen(window), -t->windowRect.left, -t->windowRect.top);
}

// Walks from the top of the z-order down. A child counts only where the point is also inside its
// ancestors' rectangles.
HWND windowFromPoint(POINT point) {
  const std::vector<HWND>& order = state().zOrder;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* w = find(*it);
    if (w != nullptr && (w->style & WS_VISIBLE) != 0 && contains(w->windowRect, point)) {
      return deepestAt(*it, point);
    }
  }
  return nullptr;
}

// Returns a copy, so callers can destroy children while looping although that changes the parent's
// own list.
std::vector<HWND> childrenOf(HWND window) {
  const Window* w = find(window);
  return w == nullptr ? std::vector<HWND>{} : w->children;
}

RECT frameInsets(DWORD style, DWORD exStyle) {
  int frame = 0;
  if ((exStyle & WS_EX_DLGMODALFRAME) != 0 || (style & WS_DLGFRAME) != 0 ||
      (style & WS_THICKFRAME) != 0) {
    frame = dialogFrameWidth();
  } else if ((style & WS_BORDER) != 0) {
    frame = borderWidth();
  }
  // WS_CAPTION spans several bits, so all must be set. A frame of 4 and a caption of 20 give a top
  // inset of 24.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? captionHeight() : 0;
  return RECT{std::int16_t(frame), std::int16_t(frame + caption), std::int16_t(frame),
              std::int16_t(frame)};
}

// One hidden ancestor hides the window, whatever its own style says.
bool visibleOnScreen(HWND window) {
  for (HWND current = window; const Window* w = find(current); current = w->parent) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    if (isTopLevel(*w)) return true;
  }
  return false;
}

}  // namespace user

namespace user {

Surface* windowSurface(HWND window) {
  Window* w = find(window);
  return w != nullptr && w->surface ? &*w->surface : nullptr;
}

}  // namespace user
