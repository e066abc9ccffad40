// kavrin-iconpng SIDE OUT.png: the program's icon, as the program itself loads it from its
// resources, written as a PNG of SIDE × SIDE pixels with an alpha channel, for the desktop's
// icon theme. SIDE is a multiple of the icon's 32 pixels; each pixel becomes a square of
// SIDE / 32, so that the drawing stays sharp. Where the icon's mask lets the screen through,
// the PNG is transparent.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "common/resource_ids.h"
#include "platform/kernel/resources.h"
#include "platform/user/controls/icon_picture.h"
#include "common/resource_ids.h"
#include "program/saver_module.h"
#include "tools/png/png_image.h"

namespace {

constexpr int kLargestScale = 16;

int usage() {
  std::fprintf(stderr, "usage: kavrin-iconpng SIDE OUT.png\n"
                       "  SIDE %d to %d, a multiple of %d\n",
               gdi::kIconSide, gdi::kIconSide * kLargestScale, gdi::kIconSide);
  return 2;
}

// The icon's pixels as RGBA, each one a scale × scale square.
std::vector<std::uint8_t> scaledRgba(const gdi::IconImage& icon, int scale) {
  const int side = gdi::kIconSide * scale;
  std::vector<std::uint8_t> rgba(std::size_t(side) * std::size_t(side) * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::size_t from = std::size_t(y / scale) * gdi::kIconSide + std::size_t(x / scale);
      const std::uint32_t colour = icon.color[from];
      std::uint8_t* to = &rgba[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
      to[0] = std::uint8_t(colour >> 16);
      to[1] = std::uint8_t(colour >> 8);
      to[2] = std::uint8_t(colour);
      to[3] = icon.mask[from] != 0 ? 0 : 255;
    }
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usage();
  const std::string_view text = argv[1];
  int side = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  if (error != std::errc() || end != text.data() + text.size() || side < gdi::kIconSide ||
      side > gdi::kIconSide * kLargestScale || side % gdi::kIconSide != 0) {
    return usage();
  }

  const HINSTANCE instance = RegisterSaverModule();
  const HRSRC group = FindResource(instance, MAKEINTRESOURCE(kIconGroup), RT_GROUP_ICON);
  const std::optional<gdi::IconImage> icon = group ? user::iconGroupPicture(instance, group)
                                                   : std::nullopt;
  if (!icon) {
    std::fprintf(stderr, "kavrin-iconpng: the program has no 32 x 32 icon to draw\n");
    return 1;
  }

  const std::vector<std::uint8_t> rgba = scaledRgba(*icon, side / gdi::kIconSide);
  if (!png::writeFile(argv[2], png::encode(png::Rows{side, side, png::Channels::kRgba, rgba}))) {
    std::fprintf(stderr, "kavrin-iconpng: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
