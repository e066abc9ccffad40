#include "platform/user/window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/handle_table.h"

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

Window* find(HWND window) { return window ? windows().find(window.value) : nullptr; }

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
  auto window = std::make_unique<Window>(
      Window{placement, Surface(width, height, screenPixelFormat()), {}});
  return HWND(windows().add(std::move(window)));
}

BOOL destroyWindow(HWND window) {
  std::unique_ptr<Window> w = windows().remove(window.value);
  if (!w) return FALSE;
  for (HDC dc : w->dcs) releaseWindowDc(dc);
  return TRUE;
}

Surface* windowSurface(HWND window) {
  Window* w = find(window);
  return w == nullptr ? nullptr : &w->surface;
}

std::size_t windowCount() { return windows().live(); }

void resetWindows() { windows().clear(); }

}  // namespace user
