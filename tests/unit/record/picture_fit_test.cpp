// The desktop picture fitted to the recorded screen: averaged where it shrinks, so that thin
// strokes such as text survive, and interpolated where it grows.
#include "tools/record/picture_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

Surface Picture(int width, int height, const std::vector<std::uint32_t>& pixels) {
  Surface picture(width, height, PixelFormat::kXrgb32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.row32(y)[x] = pixels[std::size_t(y * width + x)];
  }
  return picture;
}

std::vector<std::uint32_t> Pixels(const Surface& picture) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < picture.height(); ++y) {
    pixels.insert(pixels.end(), picture.row32(y), picture.row32(y) + picture.width());
  }
  return pixels;
}

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

std::uint32_t Grey(std::uint32_t level) { return level * 0x010101u; }

TEST(PictureFit, ResamplesEachSideByItsOwnFilter) {
  struct Case {
    const char* name;
    int fromW, fromH;
    std::vector<std::uint32_t> from;
    int toW, toH;
    std::vector<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"same size is unchanged", 2, 2, {0x123456, 0xABCDEF, kBlack, kWhite}, 2, 2,
       {0x123456, 0xABCDEF, kBlack, kWhite}},
      {"a checker halved is its average grey", 2, 2, {kBlack, kWhite, kWhite, kBlack}, 1, 1,
       {Grey(128)}},
      {"channels average apart", 2, 1, {0xFF0000, 0x0000FF}, 1, 1, {0x800080}},
      {"a third of a pixel weighs a third", 3, 1, {kWhite, kBlack, kBlack}, 2, 1,
       {Grey(170), kBlack}},
      {"growing interpolates between centres", 2, 1, {kBlack, kWhite}, 4, 1,
       {kBlack, Grey(64), Grey(191), kWhite}},
      {"shrinking across while growing down", 2, 2, {kBlack, kWhite, kWhite, kWhite}, 1, 4,
       {Grey(128), Grey(159), Grey(223), kWhite}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface out = record::fitted(Picture(c.fromW, c.fromH, c.from), c.toW, c.toH);
    ASSERT_EQ(out.width(), c.toW);
    ASSERT_EQ(out.height(), c.toH);
    EXPECT_EQ(Pixels(out), c.expected);
  }
}

// A stroke one pixel wide, as in the desktop's text, shrunk by 3 to 2 at every position it
// can take: nearest-pixel scaling drops every third stroke; the average keeps each one
// visible and keeps the ink it carries.
TEST(PictureFit, ThinStrokesSurviveShrinking) {
  constexpr int kFrom = 12;
  constexpr int kTo = 8;
  for (int stroke = 0; stroke < kFrom; ++stroke) {
    SCOPED_TRACE(stroke);
    std::vector<std::uint32_t> line(kFrom * 2, kWhite);
    line[std::size_t(stroke)] = line[std::size_t(kFrom + stroke)] = kBlack;
    const Surface out = record::fitted(Picture(kFrom, 2, line), kTo, 2);
    int darkest = 255;
    int ink = 0;
    for (int x = 0; x < kTo; ++x) {
      const int level = int(out.row32(0)[x] & 0xFF);
      darkest = std::min(darkest, level);
      ink += 255 - level;
      EXPECT_EQ(out.row32(1)[x], out.row32(0)[x]);
    }
    EXPECT_LE(darkest, 170);
    EXPECT_NEAR(ink, 255 * kTo / kFrom, 2);
  }
}

}  // namespace
