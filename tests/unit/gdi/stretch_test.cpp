// StretchBlt's geometry: a negative destination width mirrors with the destination x on the
// last column, a negative height flips, unequal sizes take the nearest source pixel.
#include "gdi_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// 4 × 4 with a different value in every pixel: 0xYX.
Pixels Numbered() {
  // Row in the high digit and column in the low one, so column 2 of row 3 is 0x32 and a misplaced
  // pixel shows where it came from.
  Pixels out;
  for (std::uint32_t y = 0; y < 4; ++y) {
    for (std::uint32_t x = 0; x < 4; ++x) out.push_back(y << 4 | x);
  }
  return out;
}

// The destination and source rectangles are given as passed to StretchBlt, so a negative size
// means that x or y names the last column or row and the rectangle runs back from there.
struct StretchCase {
  const char* name;
  int x, y, width, height;
  int sourceX, sourceY, sourceWidth, sourceHeight;
  // For each destination pixel, the source pixel it holds (0xYX), or kKept.
  Pixels expected;
};

// Larger than any value Numbered() produces, so a pixel left alone can't be mistaken for a copied
// one.
constexpr std::uint32_t kKept = 0x00ABCDEF;

class GdiStretch : public GdiTest {};

TEST_F(GdiStretch, Geometry) {
  constexpr std::uint32_t K = kKept;
  // In the case off the left edge, source column k goes to 1 - k, so only columns 0 and 1 land on
  // the surface, holding 0x01 and 0x00. Where the source runs past its bitmap, the pixels without
  // a source stay as they were. Halving reads source column 2k + 1 for column k, hence 0x11 and
  // 0x13 in the first row.
  const StretchCase cases[] = {
      {"same size", 0, 0, 4, 4, 0, 0, 4, 4, Numbered()},
      {"mirror: column k to 3 - k", 3, 0, -4, 4, 0, 0, 4, 4,
       {0x03, 0x02, 0x01, 0x00, 0x13, 0x12, 0x11, 0x10, 0x23, 0x22, 0x21, 0x20, 0x33, 0x32, 0x31,
        0x30}},
      {"flip: row k to 3 - k", 0, 3, 4, -4, 0, 0, 4, 4,
       {0x30, 0x31, 0x32, 0x33, 0x20, 0x21, 0x22, 0x23, 0x10, 0x11, 0x12, 0x13, 0x00, 0x01, 0x02,
        0x03}},
      {"mirror and flip", 3, 3, -4, -4, 0, 0, 4, 4,
       {0x33, 0x32, 0x31, 0x30, 0x23, 0x22, 0x21, 0x20, 0x13, 0x12, 0x11, 0x10, 0x03, 0x02, 0x01,
        0x00}},
      {"negative source width mirrors too", 0, 0, 4, 4, 3, 0, -4, 4,
       {0x03, 0x02, 0x01, 0x00, 0x13, 0x12, 0x11, 0x10, 0x23, 0x22, 0x21, 0x20, 0x33, 0x32, 0x31,
        0x30}},
      {"mirror hanging off the left edge", 1, 0, -4, 1, 0, 0, 4, 1,
       {0x01, 0x00, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"mirror of a source part outside its bitmap", 3, 0, -4, 1, 2, 0, 4, 1,
       {K, K, 0x03, 0x02, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"doubled", 0, 0, 4, 4, 1, 1, 2, 2,
       {0x11, 0x11, 0x12, 0x12, 0x11, 0x11, 0x12, 0x12, 0x21, 0x21, 0x22, 0x22, 0x21, 0x21, 0x22,
        0x22}},
      {"halved takes each pair's second pixel", 0, 0, 2, 2, 0, 0, 4, 4,
       {0x11, 0x13, K, K, 0x31, 0x33, K, K, K, K, K, K, K, K, K, K}},
      {"zero width draws nothing", 0, 0, 0, 4, 0, 0, 4, 4, Pixels(16, K)},
  };
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface source(4, 4, PixelFormat::kXrgb32, Numbered());
    TestSurface dest(4, 4, PixelFormat::kXrgb32, Pixels(16, kKept));
    // Success is expected even when part or all of the rectangle draws nothing, as with zero
    // width.
    EXPECT_TRUE(StretchBlt(dest.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX,
                           c.sourceY, c.sourceWidth, c.sourceHeight, SRCCOPY));
    EXPECT_EQ(dest.pixels(), c.expected);
  }
}

// The mirrored sprite sheet: 2560 columns, each holding its own number.
TEST_F(GdiStretch, MirroredSheetPutsEveryColumnAtWidthLessOneLessItself) {
  constexpr int kWidth = 2560;
  Pixels columns;
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < kWidth; ++x) columns.push_back(std::uint32_t(x));
  }
  TestSurface sheet(kWidth, 2, PixelFormat::kXrgb32, columns);
  TestSurface mirror(kWidth, 2, PixelFormat::kXrgb32);
  // Source column s lands on 2559 - s, so the destination x has to be kWidth - 1; passing kWidth
  // would shift the picture by one column.
  StretchBlt(mirror.dc(), kWidth - 1, 0, -kWidth, 2, sheet.dc(), 0, 0, kWidth, 2, SRCCOPY);
  Pixels expected;
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < kWidth; ++x) expected.push_back(std::uint32_t(kWidth - 1 - x));
  }
  EXPECT_EQ(mirror.pixels(), expected);
  // A frame at x 1728, 112 wide, lies at 720 to 831, its last column first.
  EXPECT_EQ(mirror.surface().pixel(720, 0), 1728u + 111u);
  // 2559 - 1728 is 831, and reading row 1 here shows that the second row is mirrored too.
  EXPECT_EQ(mirror.surface().pixel(831, 1), 1728u);
}

TEST_F(GdiStretch, MirrorBetweenMemoryBitmapsOfThePaletteScreen) {
  setScreenFormat(ScreenFormat::kPalette8);
  TestSurface window(4, 1, PixelFormat::kIndex8);
  MemoryBitmap sheet(window.dc(), CreateCompatibleBitmap(window.dc(), 4, 1));
  MemoryBitmap mirror(window.dc(), CreateCompatibleBitmap(window.dc(), 4, 1));
  // Four different colours, so a wrong order shows. Each must also read back exactly, which a
  // colour only near a static one would not do.
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
  for (int x = 0; x < 4; ++x) SetPixel(sheet.dc(), x, 0, colours[x]);
  StretchBlt(mirror.dc(), 3, 0, -4, 1, sheet.dc(), 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(ReadColors(mirror.dc(), 4, 1),
            (std::vector<COLORREF>{colours[3], colours[2], colours[1], colours[0]}));
}

}  // namespace
