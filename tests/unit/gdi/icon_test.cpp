// DrawIcon through the GDI's picture registry: the mask and colour rules, clipping at the
// surface's edges, unknown handles, the reset, and the two stock pictures the GDI draws.
#include "platform/gdi/display.h"
#include "platform/gdi/icon_image.h"
#include "text_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t K = 0x00ABCDEF;
constexpr WORD kHandle = 40;

class GdiIcon : public GdiTest {};

TEST_F(GdiIcon, MaskKeepsOrReplacesAndColourInverts) {
  // Four kinds of pixel in the top row: kept, replaced by red, replaced by black, inverted.
  gdi::IconImage image;
  image.mask.fill(1);
  image.mask[1] = 0;
  image.color[1] = 0x00FF0000;
  image.mask[2] = 0;
  image.mask[3] = 1;
  image.color[3] = 0x00FFFFFF;
  gdi::registerIconImage(kHandle, image);
  TestSurface surface(4, 1, PixelFormat::kXrgb32, Pixels(4, K));
  EXPECT_TRUE(DrawIcon(surface.dc(), 0, 0, HICON(kHandle)));
  EXPECT_EQ(surface.pixels(), (Pixels{K, 0x00FF0000, 0, K ^ 0x00FFFFFF}));
  // Drawn off the top-left corner, the picture's later columns land on the surface.
  TestSurface shifted(4, 1, PixelFormat::kXrgb32, Pixels(4, K));
  EXPECT_TRUE(DrawIcon(shifted.dc(), -2, 0, HICON(kHandle)));
  EXPECT_EQ(shifted.pixels(), (Pixels{0, K ^ 0x00FFFFFF, K, K}));
  EXPECT_TRUE(DrawIcon(shifted.dc(), 100, 100, HICON(kHandle)));
}

TEST_F(GdiIcon, OnAHighDensityScreenEachPixelBecomesAWholeSquare) {
  gdi::IconImage image;
  for (int i = 0; i < gdi::kIconSide * gdi::kIconSide; ++i) image.color[i] = std::uint32_t(i);
  gdi::registerIconImage(kHandle, image);
  struct Case {
    int dpi;
    int scale;
  };
  for (const Case c : {Case{96, 1}, Case{191, 1}, Case{192, 2}, Case{288, 3}}) {
    SCOPED_TRACE(c.dpi);
    setLogicalDpi(c.dpi);
    ASSERT_EQ(gdi::drawnIconSide(), gdi::kIconSide * c.scale);
    const int side = gdi::kIconSide * c.scale + 1;
    TestSurface surface(side, side, PixelFormat::kXrgb32, Pixels(std::size_t(side * side), K));
    EXPECT_TRUE(DrawIcon(surface.dc(), 0, 0, HICON(kHandle)));
    const Pixels pixels = surface.pixels();
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const bool inside = x < side - 1 && y < side - 1;
        const std::uint32_t expected =
            inside ? std::uint32_t((y / c.scale) * gdi::kIconSide + x / c.scale) : K;
        ASSERT_EQ(pixels[std::size_t(y * side + x)], expected) << x << ", " << y;
      }
    }
  }
  setLogicalDpi(96);
}

TEST_F(GdiIcon, UnknownHandlesAndTheResetDrawNothing) {
  TestSurface surface(4, 4, PixelFormat::kXrgb32, Pixels(16, K));
  EXPECT_FALSE(DrawIcon(surface.dc(), 0, 0, HICON(kHandle)));
  gdi::registerIconImage(kHandle, gdi::IconImage{});
  gdi::unregisterIconImage(kHandle);
  EXPECT_FALSE(DrawIcon(surface.dc(), 0, 0, HICON(kHandle)));
  gdi::registerIconImage(kHandle, gdi::IconImage{});
  gdi::reset();
  TestSurface after(4, 4, PixelFormat::kXrgb32, Pixels(16, K));
  EXPECT_FALSE(DrawIcon(after.dc(), 0, 0, HICON(kHandle)));
  EXPECT_EQ(after.pixels(), Pixels(16, K));
}

TEST_F(GdiIcon, StockPictures) {
  struct Case {
    const char* name;
    gdi::StockIcon icon;
    std::uint32_t body;     // the shape's colour
    std::uint32_t sign;     // the mark on it
    int signX, signY;       // a pixel of the mark
    int bodyX, bodyY;       // a pixel of the body
  };
  const Case cases[] = {
      {"exclamation", gdi::StockIcon::kExclamation, 0x00FFFF00, 0, 16, 10, 8, 16},
      {"stop", gdi::StockIcon::kStop, 0x00FF0000, 0x00FFFFFF, 13, 16, 16, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gdi::IconImage image = gdi::stockIconImage(c.icon);
    auto at = [&](int x, int y) { return std::size_t(y * gdi::kIconSide + x); };
    // The corners show what lies beneath; the middle is covered.
    for (int corner : {0, gdi::kIconSide - 1}) EXPECT_EQ(image.mask[at(corner, 0)], 1);
    EXPECT_EQ(image.mask[at(16, 16)], 0);
    EXPECT_EQ(image.color[at(c.signX, c.signY)], c.sign);
    EXPECT_EQ(image.color[at(c.bodyX, c.bodyY)], c.body);
    // Transparent pixels are black in the colour, so that they neither change nor invert.
    for (std::size_t i = 0; i < image.mask.size(); ++i) {
      if (image.mask[i]) {
        EXPECT_EQ(image.color[i], 0u);
      }
    }
  }
}

}  // namespace
