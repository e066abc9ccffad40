// The one blit from the layer's screen to SDL: the layer's rows are 0x00RRGGBB words, which
// SDL calls RGB888, converted into whatever the window surface holds.
#include "platform/host/sdl/sdl_present.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {
namespace {

// Copies changed rectangles of the layer's 32-bit screen into an SDL window's surface, either one
// to one through a placement rectangle or enlarged by a whole factor, and then sends just those
// areas to the display. Both ways clip each rectangle to the screen and the surface before
// touching pixels, and collect the clipped areas so that one update call shows them together. The
// surface is fetched anew on every call, because SDL replaces it when the window's size changes.
constexpr Uint32 kScreenFormat = SDL_PIXELFORMAT_RGB888;

// One logical row, each pixel repeated `scale` times, converted into the target's format.
void enlargeRow(const std::uint32_t* in, int count, int scale, std::vector<std::uint32_t>& wide,
                Uint32 targetFormat, std::uint8_t* out, int pitch) {
  // The buffer belongs to the caller and is reused from row to row, so rows of equal width
  // allocate once. Repeating happens before conversion, while a pixel is still one 32-bit word,
  // whatever the target's pixel size.
  wide.resize(std::size_t(count) * std::size_t(scale));
  for (int i = 0; i < count; ++i) std::fill_n(wide.begin() + i * scale, scale, in[i]);
  SDL_ConvertPixels(int(wide.size()), 1, kScreenFormat, wide.data(), int(wide.size() * 4),
                    targetFormat, out, pitch);
}

}  // namespace

void presentInWindow(SDL_Window* window, const RECT& place, const Surface& screen,
                     std::span<const RECT> rectangles) {
  if (window == nullptr || screen.format() != PixelFormat::kXrgb32) return;
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (target == nullptr) return;
  // `place` is in the screen's coordinates, so the surface's width is moved by place.left before
  // the limits are compared.
  const int right = std::min({int(place.right), screen.width(), place.left + target->w});
  const int bottom = std::min({int(place.bottom), screen.height(), place.top + target->h});
  std::vector<SDL_Rect> changed;
  changed.reserve(rectangles.size());
  for (const RECT& rectangle : rectangles) {
    const int left = std::max({int(rectangle.left), int(place.left), 0});
    const int top = std::max({int(rectangle.top), int(place.top), 0});
    // Clipping is done in screen coordinates and only then moved to the window's. With place.left
    // 100, a rectangle from 80 to 150 becomes left 100, width 50, and lands at x 0. One wholly
    // outside gets a width or height of zero or less and is skipped.
    const int width = std::min(int(rectangle.right), right) - left;
    const int height = std::min(int(rectangle.bottom), bottom) - top;
    if (width <= 0 || height <= 0) continue;
    const int x = left - place.left;
    const int y = top - place.top;
    auto* out = static_cast<std::uint8_t*>(target->pixels) + std::size_t(y) * target->pitch +
                std::size_t(x) * target->format->BytesPerPixel;
    SDL_ConvertPixels(width, height, kScreenFormat, screen.row32(top) + left,
                      int(screen.stride()), target->format->format, out, target->pitch);
    changed.push_back(SDL_Rect{x, y, width, height});
  }
  if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window, changed.data(), int(changed.size()));
}

void presentScaledInWindow(SDL_Window* window, int scale, const Surface& screen,
                           std::span<const RECT> rectangles) {
  if (window == nullptr || scale < 1 || screen.format() != PixelFormat::kXrgb32) return;
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (target == nullptr) return;
  // Only whole logical pixels that fit in the window are shown.
  const int right = std::min(screen.width(), target->w / scale);
  const int bottom = std::min(screen.height(), target->h / scale);
  const int bytes = target->format->BytesPerPixel;
  std::vector<std::uint32_t> wide;
  std::vector<SDL_Rect> changed;
  changed.reserve(rectangles.size());
  for (const RECT& rectangle : rectangles) {
    const int left = std::max(int(rectangle.left), 0);
    const int top = std::max(int(rectangle.top), 0);
    const int width = std::min(int(rectangle.right), right) - left;
    const int height = std::min(int(rectangle.bottom), bottom) - top;
    if (width <= 0 || height <= 0) continue;
    for (int y = top; y < top + height; ++y) {
      auto* first = static_cast<std::uint8_t*>(target->pixels) +
                    std::size_t(y) * scale * target->pitch + std::size_t(left) * scale * bytes;
      // Only the first of the `scale` target rows is converted; the others are byte copies of it,
      // already in the target's format. At scale 3, logical row 4 fills target rows 12 to 14.
      enlargeRow(screen.row32(y) + left, width, scale, wide, target->format->format, first,
                 target->pitch);
      for (int copy = 1; copy < scale; ++copy) {
        std::copy_n(first, std::size_t(width) * scale * bytes, first + copy * target->pitch);
      }
    }
    // The update takes window pixels, so the clipped logical rectangle is multiplied out: left 10,
    // width 5 at scale 3 becomes x 30, width 15.
    changed.push_back(SDL_Rect{left * scale, top * scale, width * scale, height * scale});
  }
  if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window, changed.data(), int(changed.size()));
}

// Sends the whole surface as it stands, with no conversion, so it restores what was last drawn
// there but cannot fill a surface newly made after a size change.
void showWindowSurfaceAgain(SDL_Window* window) {
  if (SDL_GetWindowSurface(window) != nullptr) SDL_UpdateWindowSurface(window);
}

}  // namespace host
