#include "tools/sheetgen/icon.h"

#include "tools/sheetgen/dib.h"
#include "tools/sheetgen/figure.h"
#include "tools/sheetgen/sheet.h"

namespace sheetgen {

namespace {

// Head and shoulders with the fist raised in front of the face, large enough to read at 32
// pixels: the forearm stands upright ahead of the chin, so the face stays clear.
Pose IconPose() {
  Pose p;
  p.head = -6;
  p.nearArm = Bend(95, 85, 10);
  p.farArm = Bend(-40, 95, 0);
  return p;
}

// The part of the figure the icon shows (figure units): centre and side of the square, wide
// enough that the raised fist and the hair end inside it.
constexpr Vec2 kIconCentre{4.0f, 93.0f};
constexpr float kIconSide = 33.0f;
// Transparent pixels around the picture, so that it never touches the edge of its place.
constexpr int kIconMargin = 1;
// How dark the line is that closes the body where the square cuts it off.
constexpr float kCutShade = 0.4f;

constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kIconEntrySize = 16;

// The body's pixels on the edge of the square, where the picture cuts it off, drawn dark
// like an outline, so that the bust ends in a line as its other edges do.
void CloseCut(IndexImage& bust, Quantiser& quantiser) {
  for (int y = 0; y < bust.height; ++y) {
    for (int x = 0; x < bust.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == bust.width - 1 || y == bust.height - 1;
      std::uint8_t& index = bust.at(x, y);
      if (!edge || index == kTransparentIndex) continue;
      const Rgb8 c = quantiser.palette().colours[index];
      index = quantiser.nearest({c.r * kCutShade, c.g * kCutShade, c.b * kCutShade});
    }
  }
}

}  // namespace

IndexImage RenderIcon(Quantiser& quantiser) {
  const int inner = kIconSize - 2 * kIconMargin;
  const float scale = float(inner) / kIconSide;
  const Vec2 origin{inner / 2.0f + scale * kIconCentre.x, inner / 2.0f + scale * kIconCentre.y};
  IndexImage bust = Paint(DrawPose(IconPose()), inner, inner, origin, scale, quantiser);
  CloseCut(bust, quantiser);
  IndexImage icon(kIconSize, kIconSize);
  for (int y = 0; y < inner; ++y) {
    for (int x = 0; x < inner; ++x) icon.at(x + kIconMargin, y + kIconMargin) = bust.at(x, y);
  }
  return icon;
}

Bytes PackIcon(const IndexImage& image, const Palette& palette) {
  const std::uint32_t xorRow = (std::uint32_t(image.width) + 3) & ~3u;
  const std::uint32_t andRow = ((std::uint32_t(image.width) + 31) / 32) * 4;
  const std::uint32_t bits = (xorRow + andRow) * std::uint32_t(image.height);
  const std::uint32_t imageSize = kBitmapInfoHeaderSize + 4 * 256 + bits;

  Bytes out;
  PutU16(out, 0);  // reserved
  PutU16(out, 1);  // icon
  PutU16(out, 1);  // one image
  PutU8(out, std::uint32_t(image.width));
  PutU8(out, std::uint32_t(image.height));
  PutU8(out, 0);  // 256 colours
  PutU8(out, 0);
  PutU16(out, 1);  // planes
  PutU16(out, 8);  // bits per pixel
  PutU32(out, imageSize);
  PutU32(out, kIconDirSize + kIconEntrySize);

  // The image is stored with twice its height: colour bits, then the mask.
  PutBitmapInfoHeader(out, image.width, 2 * image.height, 8, BI_RGB, bits, 256);
  PutColourTable(out, palette);
  for (int y = image.height - 1; y >= 0; --y) {
    for (std::uint32_t x = 0; x < xorRow; ++x) {
      PutU8(out, int(x) < image.width ? image.at(int(x), y) : 0);
    }
  }
  for (int y = image.height - 1; y >= 0; --y) {
    Bytes row(andRow, 0);
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) == kTransparentIndex)
        row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace sheetgen
