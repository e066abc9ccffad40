#include "platform/user/window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/handle_table.h"
#include "platform/user/desktop.h"

namespace {

struct Window {
  RECT placement;
  Surface surface;
  std::vector<HDC> dcs;  // handed out by GetDC and not yet released
};

HandleTable<Window>& windows() {
  static HandleTable<Window> table;
  return table;
}

// Bottom to top.
std::vector<HWND>& zOrder() {
  static std::vector<HWND> order;
  return order;
}

Window* find(HWND window) { return window ? windows().find(window.value) : nullptr; }

// Copies what lies on the screen at `placement` into `surface`: the desktop, with every window
// composed over it from the bottom up. Surfaces are in the screen's format.
void copyScreenBeneath(const RECT& placement, Surface& surface) {
  auto copyFrom = [&](const Surface& source, int sourceLeft, int sourceTop) {
    const int bytes = surface.bytesPerPixel();
    for (int y = 0; y < surface.height(); ++y) {
      const int sy = placement.top + y - sourceTop;
      if (sy < 0 || sy >= source.height()) continue;
      const int from = std::max(0, sourceLeft - placement.left);
      const int to = std::min(surface.width(), sourceLeft + source.width() - placement.left);
      if (from >= to) continue;
      const int sx = placement.left + from - sourceLeft;
      std::copy_n(source.row(sy) + std::size_t(sx) * std::size_t(bytes),
                  std::size_t(to - from) * std::size_t(bytes),
                  surface.row(y) + std::size_t(from) * std::size_t(bytes));
    }
  };
  copyFrom(user::desktopPicture(), 0, 0);
  for (HWND below : zOrder()) {
    const Window* w = find(below);
    if (w != nullptr && w->surface.format() == surface.format()) {
      copyFrom(w->surface, w->placement.left, w->placement.top);
    }
  }
}

}  // namespace

HDC GetDC(HWND window) {
  Window* w = find(window);
  if (w == nullptr) return nullptr;
  HDC dc = createWindowDc(w->surface);
  if (dc) w->dcs.push_back(dc);
  return dc;
}

int ReleaseDC(HWND window, HDC dc) {
  Window* w = find(window);
  if (w == nullptr) return 0;
  auto it = std::find(w->dcs.begin(), w->dcs.end(), dc);
  if (it == w->dcs.end()) return 0;
  w->dcs.erase(it);
  return releaseWindowDc(dc) ? 1 : 0;
}

void GetClientRect(HWND window, RECT* rect) {
  if (rect == nullptr) return;
  Window* w = find(window);
  *rect = w == nullptr ? RECT{}
                       : RECT{0, 0, std::int16_t(w->placement.right - w->placement.left),
                              std::int16_t(w->placement.bottom - w->placement.top)};
}

namespace user {

HWND createWindow(const RECT& placement) {
  const int width = std::max(0, placement.right - placement.left);
  const int height = std::max(0, placement.bottom - placement.top);
  // No larger than a bitmap may be: 16-bit sides and a bounded number of pixels.
  if (width > Surface::kMaxSide || height > Surface::kMaxSide ||
      std::size_t(width) * std::size_t(height) > Surface::kMaxPixels) {
    return nullptr;
  }
  auto window = std::make_unique<Window>(
      Window{placement, Surface(width, height, screenPixelFormat()), {}});
  // A window that never paints shows what lay under it when it opened.
  copyScreenBeneath(placement, window->surface);
  HWND handle(windows().add(std::move(window)));
  if (handle) zOrder().push_back(handle);
  return handle;
}

BOOL destroyWindow(HWND window) {
  std::unique_ptr<Window> w = windows().remove(window.value);
  if (!w) return FALSE;
  std::erase(zOrder(), window);
  for (HDC dc : w->dcs) releaseWindowDc(dc);
  return TRUE;
}

Surface* windowSurface(HWND window) {
  Window* w = find(window);
  return w == nullptr ? nullptr : &w->surface;
}

std::size_t windowCount() { return windows().live(); }

void resetWindows() {
  for (HWND window : zOrder()) {
    if (Window* w = find(window)) {
      for (HDC dc : w->dcs) releaseWindowDc(dc);
    }
  }
  windows().clear();
  zOrder().clear();
}

}  // namespace user
