#include "tools/sheetgen/sheet.h"

#include "core/sprite_frame.h"
#include "tools/sheetgen/figure.h"
#include "tools/sheetgen/poses.h"

namespace sheetgen {

int PictureOwner(int frame) {
  const SpriteFrame& f = kSpriteFrames[std::size_t(frame)];
  for (int i = 0; i < frame; ++i) {
    const SpriteFrame& g = kSpriteFrames[std::size_t(i)];
    if (g.srcX == f.srcX && g.srcY == f.srcY) return i;
  }
  return frame;
}

namespace {

// Edge samples that the figure only partly covers take the outline colour in proportion,
// never black; below half coverage the pixel stays transparent.
constexpr float kMinCoverage = 0.5f;

IndexImage ToIndices(const Raster& raster, Quantiser& quantiser) {
  IndexImage out(raster.width, raster.height);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const float c = raster.coverage[i];
    if (c < kMinCoverage) continue;
    const float k = (c - kMinCoverage) / (1.0f - kMinCoverage);
    const Rgb& fill = raster.colour[i];
    const Rgb& edge = raster.outline[i];
    out.pixels[i] =
        quantiser.nearest({edge.r + (fill.r - edge.r) * k, edge.g + (fill.g - edge.g) * k,
                           edge.b + (fill.b - edge.b) * k});
  }
  return out;
}

float Luma(const Rgb8& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Black is transparent, so a background pixel walled in by the figure on all four sides
// would be a pinhole to the desktop; it takes the darkest of its neighbours, an outline.
void FillPinholes(IndexImage& image, const Palette& palette) {
  const IndexImage before = image;
  for (int y = 1; y + 1 < image.height; ++y) {
    for (int x = 1; x + 1 < image.width; ++x) {
      if (before.at(x, y) != kTransparentIndex) continue;
      const std::uint8_t around[] = {before.at(x - 1, y), before.at(x + 1, y), before.at(x, y - 1),
                                     before.at(x, y + 1)};
      std::uint8_t darkest = around[0];
      bool walled = true;
      for (std::uint8_t n : around) {
        walled = walled && n != kTransparentIndex;
        if (Luma(palette.colours[n]) < Luma(palette.colours[darkest])) darkest = n;
      }
      if (walled) image.at(x, y) = darkest;
    }
  }
}

}  // namespace

IndexImage Paint(const Drawing& figure, int width, int height, Vec2 origin, float scale,
                 Quantiser& quantiser) {
  const Drawing pixels = Mapped(figure, origin, scale, true, true);
  IndexImage image = ToIndices(Rasterise(pixels, width, height, RasterStyle{}), quantiser);
  FillPinholes(image, quantiser.palette());
  return image;
}

IndexImage RenderFrame(int frame, Quantiser& quantiser) {
  const SpriteFrame& f = kSpriteFrames[std::size_t(frame)];
  // The hot spot pixel's centre, on the bottom edge of its row: the ground line.
  const Vec2 origin{float(f.hotX) + 0.5f, float(f.hotY) + 1.0f};
  return Paint(DrawPose(FramePose(frame)), f.width, f.height, origin, 1.0f, quantiser);
}

SheetArt RenderSheet() {
  SheetArt art{BuildPalette(), IndexImage(kSheetWidth, kSheetHeight)};
  Quantiser quantiser(art.palette);
  for (int frame = 0; frame < kSpriteFrameCount; ++frame) {
    if (PictureOwner(frame) != frame) continue;
    const SpriteFrame& f = kSpriteFrames[std::size_t(frame)];
    const IndexImage picture = RenderFrame(frame, quantiser);
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) art.sheet.at(f.srcX + x, f.srcY + y) = picture.at(x, y);
    }
  }
  return art;
}

bool TouchesEdge(const IndexImage& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
      if (edge && picture.at(x, y) != kTransparentIndex) return true;
    }
  }
  return false;
}

}  // namespace sheetgen
