#include "tools/sheetgen/backdrop.h"

#include <algorithm>
#include <cstdint>

namespace sheetgen {

namespace {

constexpr int kIconMargin = 8;

// A repeatable hash of a pixel position, for speckle and scattered shapes.
std::uint32_t Hash(int x, int y, std::uint32_t salt) {
  std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u ^ salt;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

Rgb8 Mix(Rgb8 a, Rgb8 b, float t) {
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return std::uint8_t(float(from) + (float(to) - float(from)) * t);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// A window: title bar, white page, lines of dark "text" broken into words.
Rgb8 LightWindow(int x, int y) {
  if (y % 128 < 14) return {0, 0, 128};
  const int line = (y % 128) / 9;
  const int inLine = (y % 128) % 9;
  const bool word = (Hash(x / 6, line, 1) & 7) != 0 && (Hash(x / 23, line, 2) & 3) != 0;
  if (inLine >= 3 && inLine <= 5 && word) return {40, 40, 40};
  return {255, 255, 255};
}

// A plain desktop in a mid tone with rows of small icons.
Rgb8 PlainDesktop(int x, int y) {
  const int cx = x % 64;
  const int cy = y % 64;
  if (cx >= 16 && cx < 48 && cy >= 12 && cy < 44) {
    const std::uint32_t h = Hash(x / 64, y / 64, 3);
    const Rgb8 icons[] = {{255, 255, 0}, {192, 192, 192}, {255, 255, 255}, {128, 0, 0}};
    return icons[h & 3];
  }
  return {0, 128, 128};
}

// A dark desktop with a faint grid.
Rgb8 DarkDesktop(int x, int y) {
  if (x % 32 == 0 || y % 32 == 0) return {34, 34, 40};
  return {10, 10, 14};
}

// A busy picture: broad colour washes, light and dark patches and speckle.
Rgb8 BusyPicture(int x, int y) {
  const float u = float(x % 400) / 400.0f;
  const float v = float(y % 256) / 256.0f;
  Rgb8 c = Mix(Mix({200, 120, 40}, {40, 90, 200}, u), Mix({30, 150, 60}, {230, 220, 200}, u), v);
  const std::uint32_t patch = Hash(x / 24, y / 24, 4);
  if ((patch & 7) == 0) c = Mix(c, {250, 250, 250}, 0.7f);
  if ((patch & 7) == 1) c = Mix(c, {5, 5, 20}, 0.7f);
  const int speckle = int(Hash(x, y, 5) & 31) - 16;
  auto add = [speckle](std::uint8_t value) {
    return std::uint8_t(std::clamp(int(value) + speckle, 0, 255));
  };
  return {add(c.r), add(c.g), add(c.b)};
}

Rgb8 Background(int kind, int x, int y) {
  switch (kind) {
    case 0:
      return LightWindow(x, y);
    case 1:
      return PlainDesktop(x, y);
    case 2:
      return DarkDesktop(x, y);
    default:
      return BusyPicture(x, y);
  }
}

// A tile of `out` at (ox, 0), `width` x `height`, filled with the background of `kind` and
// the picture's non-black pixels over it, `margin` in from the tile's corner.
void Compose(RgbImage& out, const IndexImage& picture, const Palette& palette, int kind, int ox,
             int width, int height, int margin) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgb8 c = Background(kind, ox + x, y);
      const int px = x - margin;
      const int py = y - margin;
      if (px >= 0 && py >= 0 && px < picture.width && py < picture.height) {
        const std::uint8_t index = picture.at(px, py);
        if (index != kTransparentIndex && index != kSecondBlackIndex) c = palette.colours[index];
      }
      out.set(ox + x, y, c.r, c.g, c.b);
    }
  }
}

}  // namespace

RgbImage SheetOverBackdrops(const SheetArt& art) {
  const int w = art.sheet.width;
  const int h = art.sheet.height;
  RgbImage out(w, h * kBackdropKinds, 0, 0, 0);
  for (int kind = 0; kind < kBackdropKinds; ++kind) {
    RgbImage band(w, h, 0, 0, 0);
    Compose(band, art.sheet, art.palette, kind, 0, w, h, 0);
    std::copy(band.rgb.begin(), band.rgb.end(),
              out.rgb.begin() + std::ptrdiff_t(std::size_t(kind) * band.rgb.size()));
  }
  return out;
}

RgbImage IconOverBackdrops(const IndexImage& icon, const Palette& palette) {
  const int tile = icon.width + 2 * kIconMargin;
  RgbImage out(tile * kBackdropKinds, icon.height + 2 * kIconMargin, 0, 0, 0);
  for (int kind = 0; kind < kBackdropKinds; ++kind) {
    Compose(out, icon, palette, kind, kind * tile, tile, out.height, kIconMargin);
  }
  return out;
}

}  // namespace sheetgen
