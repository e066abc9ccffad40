// Clipping of blits to both surfaces and to a window DC's area: rectangles hanging off every
// edge, negative coordinates, and coordinates that only fit in 16 bits once truncated.
#include "gdi_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t K = 0x00ABCDEF;  // a destination pixel the copy must not touch

// 4 × 4 with a different value in every pixel: 0xYX + 1, so none is 0.
Pixels Numbered() {
  Pixels out;
  for (std::uint32_t y = 0; y < 4; ++y) {
    for (std::uint32_t x = 0; x < 4; ++x) out.push_back((y << 4 | x) + 1);
  }
  return out;
}

struct ClipCase {
  const char* name;
  int x, y, width, height, sourceX, sourceY;
  Pixels expected;
};

class GdiClipping : public GdiTest {};

TEST_F(GdiClipping, EveryEdge) {
  const ClipCase cases[] = {
      {"off the left", -2, 0, 4, 1, 0, 0, {0x03, 0x04, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"off the right", 2, 0, 4, 1, 0, 0, {K, K, 0x01, 0x02, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"off the top", 0, -3, 1, 4, 0, 0, {0x31, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"off the bottom", 3, 2, 1, 4, 0, 0, {K, K, K, K, K, K, K, K, K, K, K, 0x01, K, K, K, 0x11}},
      {"source off its left", 0, 0, 3, 1, -1, 0,
       {K, 0x01, 0x02, K, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"source off its bottom", 0, 0, 1, 4, 0, 2,
       {0x21, K, K, K, 0x31, K, K, K, K, K, K, K, K, K, K, K}},
      {"wholly outside", 5, 5, 4, 4, 0, 0, Pixels(16, K)},
      {"source wholly outside", 0, 0, 4, 4, -4, 0, Pixels(16, K)},
      // 65536 + 1 is 1 in the platform's 16-bit coordinates.
      {"coordinates truncated to 16 bits", 65537, 0, 1, 1, 0, 0,
       {K, 0x01, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface source(4, 4, PixelFormat::kXrgb32, Numbered());
    TestSurface dest(4, 4, PixelFormat::kXrgb32, Pixels(16, K));
    EXPECT_TRUE(
        BitBlt(dest.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY, SRCCOPY));
    EXPECT_EQ(dest.pixels(), c.expected);
  }
}

// Operations without a source cover what a copy of the same extents would: a negative extent
// runs back from x (or y), so x = 3 with width -2 covers columns 2 and 3.
TEST_F(GdiClipping, DestinationOnlyOperationsWithNegativeExtents) {
  struct Case {
    const char* name;
    int x, y, width, height;
    Pixels expected;  // 0 where BLACKNESS painted
  };
  const Case cases[] = {
      {"negative width", 3, 0, -2, 1, {K, K, 0, 0, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"negative height", 1, 2, 1, -2, {K, K, K, K, K, 0, K, K, K, 0, K, K, K, K, K, K}},
      {"both", 1, 3, -2, -2, {K, K, K, K, K, K, K, K, 0, 0, K, K, 0, 0, K, K}},
      {"hanging off the left", 0, 0, -3, 1, {0, K, K, K, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"starting past the right", 5, 0, -3, 1, {K, K, K, 0, K, K, K, K, K, K, K, K, K, K, K, K}},
      {"starting past the bottom", 0, 4, 1, -1, Pixels(16, K)},
      {"zero width", 3, 0, 0, 4, Pixels(16, K)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface dest(4, 4, PixelFormat::kXrgb32, Pixels(16, K));
    EXPECT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.width, c.height, HDC(), 0, 0, BLACKNESS));
    EXPECT_EQ(dest.pixels(), c.expected);
  }
}

// Every placement of a 3 × 3 copy around a 4 × 4 source and a 4 × 4 destination, in colour
// and in monochrome: a destination pixel changes exactly when both ends of it are inside.
TEST_F(GdiClipping, EveryPlacementAgainstBothSurfaces) {
  for (PixelFormat format : {PixelFormat::kXrgb32, PixelFormat::kMono}) {
    for (int dx = -4; dx <= 4; ++dx) {
      for (int dy = -4; dy <= 4; ++dy) {
        for (int sx = -4; sx <= 4; sx += 2) {
          for (int sy = -4; sy <= 4; sy += 2) {
            Pixels sourcePixels = Numbered();
            // Monochrome: the source alternates 1 and 0, and untouched pixels stay 1.
            std::uint32_t kept = K;
            if (format == PixelFormat::kMono) {
              for (auto& p : sourcePixels) p &= 1;
              kept = 1;
            }
            TestSurface source(4, 4, format, sourcePixels);
            TestSurface dest(4, 4, format, Pixels(16, kept));
            BitBlt(dest.dc(), dx, dy, 3, 3, source.dc(), sx, sy, SRCCOPY);
            Pixels got = dest.pixels();
            for (int y = 0; y < 4; ++y) {
              for (int x = 0; x < 4; ++x) {
                int u = x - dx + sx;
                int v = y - dy + sy;
                bool inside = x >= dx && x < dx + 3 && y >= dy && y < dy + 3 && u >= 0 && u < 4 &&
                              v >= 0 && v < 4;
                std::uint32_t want = inside ? sourcePixels[std::size_t(v * 4 + u)] : kept;
                ASSERT_EQ(got[std::size_t(y * 4 + x)], want)
                    << "dest " << dx << "," << dy << " source " << sx << "," << sy << " pixel " << x
                    << "," << y;
              }
            }
          }
        }
      }
    }
  }
}

// A copy within one surface reads every source pixel before it is overwritten, whichever way
// it moves.
TEST_F(GdiClipping, OverlappingCopyWithinOneSurface) {
  struct Move {
    const char* name;
    int x, y, sourceX, sourceY;
    Pixels expected;
  };
  // Pictures row by row.
  const Move moves[] = {
      {"down", 0, 1, 0, 0,
       {0x01, 0x02, 0x03, 0x04,  //
        0x01, 0x02, 0x03, 0x04,  //
        0x11, 0x12, 0x13, 0x14,  //
        0x21, 0x22, 0x23, 0x24}},
      {"up", 0, 0, 0, 1,
       {0x11, 0x12, 0x13, 0x14,  //
        0x21, 0x22, 0x23, 0x24,  //
        0x31, 0x32, 0x33, 0x34,  //
        0x31, 0x32, 0x33, 0x34}},
      {"right", 1, 0, 0, 0,
       {0x01, 0x01, 0x02, 0x03,  //
        0x11, 0x11, 0x12, 0x13,  //
        0x21, 0x21, 0x22, 0x23,  //
        0x31, 0x31, 0x32, 0x33}},
      {"left", 0, 0, 1, 0,
       {0x02, 0x03, 0x04, 0x04,  //
        0x12, 0x13, 0x14, 0x14,  //
        0x22, 0x23, 0x24, 0x24,  //
        0x32, 0x33, 0x34, 0x34}},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    TestSurface surface(4, 4, PixelFormat::kXrgb32, Numbered());
    BitBlt(surface.dc(), move.x, move.y, 4, 4, surface.dc(), move.sourceX, move.sourceY, SRCCOPY);
    EXPECT_EQ(surface.pixels(), move.expected);
  }
}

TEST_F(GdiClipping, WindowDcDrawsOnlyInsideItsArea) {
  Surface surface(4, 4, PixelFormat::kXrgb32);
  surface.fill(K);
  HDC area = createWindowDc(surface, RECT{1, 1, 3, 4});
  TestSurface source(4, 4, PixelFormat::kXrgb32, Numbered());
  // The area's (0, 0) is the surface's (1, 1).
  BitBlt(area, -1, -1, 4, 4, source.dc(), 0, 0, SRCCOPY);
  Pixels got;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) got.push_back(surface.pixel(x, y));
  }
  EXPECT_EQ(got, (Pixels{K, K, K, K, K, 0x12, 0x13, K, K, 0x22, 0x23, K, K, 0x32, 0x33, K}));
  EXPECT_EQ(GetPixel(area, 0, 0), RGB(0, 0, 0x12));
  EXPECT_EQ(GetPixel(area, 2, 0), CLR_INVALID);
  releaseWindowDc(area);
}

TEST_F(GdiClipping, FillRectAndPixelsStayInside) {
  TestSurface dest(4, 4, PixelFormat::kXrgb32, Pixels(16, K));
  RECT rect{-5, 2, 2, 40};
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_NE(FillRect(dest.dc(), &rect, brush), 0);
  EXPECT_EQ(dest.pixels(),
            (Pixels{K, K, K, K, K, K, K, K, 0x010203, 0x010203, K, K, 0x010203, 0x010203, K, K}));
  EXPECT_EQ(SetPixel(dest.dc(), 4, 0, RGB(9, 9, 9)), CLR_INVALID);
  EXPECT_EQ(SetPixel(dest.dc(), -1, 0, RGB(9, 9, 9)), CLR_INVALID);
  EXPECT_EQ(GetPixel(dest.dc(), 0, -1), CLR_INVALID);
  DeleteObject(brush);
}

}  // namespace
