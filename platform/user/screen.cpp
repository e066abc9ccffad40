// Composing the screen and presenting it. A window's pixels reach the screen only here: the
// damage its surface recorded is mapped to the screen, each damaged rectangle is composed
// from the topmost window that covers it upward, and only those rectangles are presented.
// Windows are opaque rectangles; no shapes, no transparency.
#include "platform/user/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/display.h"
#include "platform/gdi/system_palette.h"
#include "platform/host/host.h"
#include "platform/user/desktop.h"
#include "platform/user/host_windows.h"
#include "platform/user/user_state.h"

namespace user {
namespace {

struct Layer {
  const Surface* pixels;
  int left;
  int top;
};

bool containsRect(const RECT& outer, const DamageRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// The layers that show in `area`, bottom first: the desktop, then the visible top-level
// windows, starting from the topmost one that covers the whole area.
std::vector<Layer> layersFor(const DamageRect& area) {
  std::vector<Layer> layers;
  bool covered = false;
  const std::vector<HWND>& order = state().zOrder;
  for (auto it = order.rbegin(); it != order.rend() && !covered; ++it) {
    const Window* w = find(*it);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !w->surface) continue;
    layers.push_back(Layer{&*w->surface, w->windowRect.left, w->windowRect.top});
    covered = containsRect(w->windowRect, area);
  }
  if (!covered) layers.push_back(Layer{&desktopPicture(), 0, 0});
  std::reverse(layers.begin(), layers.end());
  return layers;
}

// Copies the part of `layer` inside `area` (target coordinates: the target's (0, 0) lies at
// targetLeft, targetTop on the screen) into `target`, converting palette pixels to 32 bits
// when the target is 32-bit.
void copyLayer(const Layer& layer, const DamageRect& area, Surface& target, int targetLeft,
               int targetTop) {
  const Surface& source = *layer.pixels;
  const int left = std::max(area.left, layer.left);
  const int right = std::min(area.right, layer.left + source.width());
  const int top = std::max(area.top, layer.top);
  const int bottom = std::min(area.bottom, layer.top + source.height());
  if (left >= right || top >= bottom) return;
  const std::uint32_t* palette =
      source.format() == PixelFormat::kIndex8 ? systemPalette().xrgbTable() : nullptr;
  for (int y = top; y < bottom; ++y) {
    const int sx = left - layer.left;
    const int sy = y - layer.top;
    const int tx = left - targetLeft;
    const int ty = y - targetTop;
    const int count = right - left;
    if (source.format() == target.format()) {
      const std::size_t size = std::size_t(source.bytesPerPixel());
      std::memcpy(target.row(ty) + std::size_t(tx) * size, source.row(sy) + std::size_t(sx) * size,
                  std::size_t(count) * size);
    } else if (palette != nullptr && target.format() == PixelFormat::kXrgb32) {
      const std::uint8_t* from = source.row(sy) + sx;
      std::uint32_t* to = target.row32(ty) + tx;
      for (int i = 0; i < count; ++i) to[i] = palette[from[i]];
    }
  }
}

bool exactlyOverScreen(const Surface& surface) {
  return surface.width() == screenWidth() && surface.height() == screenHeight() &&
         surface.format() == PixelFormat::kXrgb32;
}

// The surface of the topmost visible window when it lies exactly over the screen in its format.
// `none` tells that no window shows at all.
const Surface* wholeScreenWindow(bool& none) {
  none = false;
  const std::vector<HWND>& order = state().zOrder;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Window* w = find(*it);
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !w->surface) continue;
    const bool exact =
        w->windowRect.left == 0 && w->windowRect.top == 0 && exactlyOverScreen(*w->surface);
    return exact ? &*w->surface : nullptr;
  }
  none = true;
  return nullptr;
}

DamageSet& screenDamage() {
  DamageSet& damage = state().screenDamage;
  if (damage.width() != screenWidth() || damage.height() != screenHeight()) {
    damage = DamageSet(screenWidth(), screenHeight());
    damage.addAll();
  }
  return damage;
}

Surface& screenSurface() {
  std::optional<Surface>& screen = state().screen;
  if (!screen || screen->width() != screenWidth() || screen->height() != screenHeight()) {
    screen.emplace(screenWidth(), screenHeight(), PixelFormat::kXrgb32);
  }
  return *screen;
}

}  // namespace

void copyScreenBeneath(const RECT& placement, Surface& surface) {
  DamageRect area{placement.left, placement.top, placement.left + surface.width(),
                  placement.top + surface.height()};
  for (const Layer& layer : layersFor(area)) {
    if (layer.pixels->format() == surface.format()) {
      copyLayer(layer, area, surface, placement.left, placement.top);
    }
  }
}

void damageScreen(const RECT& rect) { screenDamage().add(rect.left, rect.top, rect.right, rect.bottom); }

void damageWholeScreen() { screenDamage().addAll(); }

void presentScreen() {
  arrangeHostWindows();
  DamageSet& screen = screenDamage();
  for (HWND handle : state().zOrder) {
    Window* w = find(handle);
    if (w == nullptr || !w->surface) continue;
    std::vector<DamageRect> changed = w->surface->takeDamage();
    if ((w->style & WS_VISIBLE) == 0) continue;
    for (const DamageRect& r : changed) {
      screen.add(w->windowRect.left + r.left, w->windowRect.top + r.top,
                 w->windowRect.left + r.right, w->windowRect.top + r.bottom);
    }
  }
  std::vector<DamageRect> damage = screen.take();
  if (damage.empty()) return;
  std::vector<RECT> rectangles;
  rectangles.reserve(damage.size());
  // A 32-bit window on top over the whole screen (the saver) holds the screen's pixels
  // itself: it is presented as it is, without composing a copy, and the desktop beneath it
  // need not be kept. Where no window shows, a 32-bit desktop is the screen as it is.
  bool noWindow = false;
  const Surface* whole = wholeScreenWindow(noWindow);
  if (whole != nullptr) {
    releaseHostDesktopPicture();
  } else if (noWindow && exactlyOverScreen(desktopPicture())) {
    whole = &desktopPicture();
  }
  Surface* composed = whole == nullptr ? &screenSurface() : nullptr;
  if (composed == nullptr) state().screen.reset();
  for (const DamageRect& area : damage) {
    if (composed != nullptr) {
      for (const Layer& layer : layersFor(area)) copyLayer(layer, area, *composed, 0, 0);
    }
    rectangles.push_back(RECT{std::int16_t(area.left), std::int16_t(area.top),
                              std::int16_t(area.right), std::int16_t(area.bottom)});
  }
  host::current().present(whole != nullptr ? *whole : *composed, rectangles);
}

void updateCover() {
  const RECT whole{0, 0, std::int16_t(screenWidth()), std::int16_t(screenHeight())};
  bool covered = false;
  for (HWND handle : state().zOrder) {
    const Window* w = find(handle);
    if (w != nullptr && (w->style & WS_VISIBLE) != 0 && (w->exStyle & WS_EX_TOPMOST) != 0 &&
        !w->destroying &&
        containsRect(w->windowRect, DamageRect{whole.left, whole.top, whole.right, whole.bottom})) {
      covered = true;
    }
  }
  if (covered != state().covered) {
    state().covered = covered;
    host::current().setCovered(covered);
  }
  arrangeHostWindows();
}

}  // namespace user
