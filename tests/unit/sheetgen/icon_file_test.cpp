// The generated icon.ico: one 32 x 32 image, 8-bit colour bits under a BITMAPINFOHEADER of
// double height, and a 1-bit mask that is set exactly where the picture is transparent.
#include <gtest/gtest.h>

#include "tests/unit/sheetgen/generated_assets.h"

namespace sheetgen {
namespace {

constexpr std::size_t kDirSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kImageAt = kDirSize + kEntrySize;
constexpr std::size_t kTableAt = kImageAt + 40;
constexpr std::size_t kXorAt = kTableAt + 256 * 4;
constexpr std::size_t kXorSize = 32 * 32;
constexpr std::size_t kAndAt = kXorAt + kXorSize;
constexpr std::size_t kAndSize = 32 * 4;

class IconFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Generated().written);
    ASSERT_EQ(bytes.size(), kAndAt + kAndSize);
  }

  // Row 0 is the top of the picture; both bit planes are stored bottom-up.
  std::uint8_t ColourIndex(int x, int y) const {
    return bytes[kXorAt + std::size_t(31 - y) * 32 + std::size_t(x)];
  }
  bool MaskBit(int x, int y) const {
    return bytes[kAndAt + std::size_t(31 - y) * 4 + std::size_t(x / 8)] & (0x80 >> (x % 8));
  }
  bool BlackEntry(std::uint8_t i) const {
    const std::size_t at = kTableAt + 4 * std::size_t(i);
    return bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 0;
  }

  const std::vector<std::uint8_t>& bytes = Generated().icon;
};

TEST_F(IconFile, DirectoryNamesOne32By32Image) {
  EXPECT_EQ(U16At(bytes, 0), 0u);  // reserved
  EXPECT_EQ(U16At(bytes, 2), 1u);  // icon, not cursor
  EXPECT_EQ(U16At(bytes, 4), 1u);  // one image
  EXPECT_EQ(bytes[6], 32);
  EXPECT_EQ(bytes[7], 32);
  EXPECT_EQ(bytes[8], 0);  // 256 colours
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(U16At(bytes, 10), 1u);
  EXPECT_EQ(U16At(bytes, 12), 8u);
  EXPECT_EQ(U32At(bytes, 14), bytes.size() - kImageAt);
  EXPECT_EQ(U32At(bytes, 18), kImageAt);
}

TEST_F(IconFile, ImageHeaderHasDoubleHeightForTheMask) {
  EXPECT_EQ(U32At(bytes, kImageAt), 40u);
  EXPECT_EQ(I32At(bytes, kImageAt + 4), 32);
  EXPECT_EQ(I32At(bytes, kImageAt + 8), 64);
  EXPECT_EQ(U16At(bytes, kImageAt + 12), 1u);
  EXPECT_EQ(U16At(bytes, kImageAt + 14), 8u);
  EXPECT_EQ(U32At(bytes, kImageAt + 16), 0u);  // BI_RGB
  EXPECT_EQ(U32At(bytes, kImageAt + 20), kXorSize + kAndSize);
}

TEST_F(IconFile, MaskIsSetExactlyOnTransparentBlackPixels) {
  int opaque = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool transparent = MaskBit(x, y);
      // Transparent pixels carry black colour bits, so that they leave the screen as it is.
      EXPECT_EQ(transparent, BlackEntry(ColourIndex(x, y))) << x << "," << y;
      opaque += !transparent;
    }
  }
  // The head and fist fill a good part of the square, without filling all of it.
  EXPECT_GT(opaque, 250);
  EXPECT_LT(opaque, 32 * 32 - 100);
}

// The picture keeps a transparent pixel on every side, so that nothing, not even the raised
// fist, touches the edge of the place the icon is shown in.
TEST_F(IconFile, LeavesAMarginOnEverySide) {
  for (int i = 0; i < 32; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(MaskBit(i, 0));
    EXPECT_TRUE(MaskBit(i, 31));
    EXPECT_TRUE(MaskBit(0, i));
    EXPECT_TRUE(MaskBit(31, i));
  }
  // The margin is one pixel, not more: the bust, cut off below, reaches the row above it.
  bool reachesBottom = false;
  for (int i = 0; i < 32; ++i) reachesBottom = reachesBottom || !MaskBit(i, 30);
  EXPECT_TRUE(reachesBottom);
}

}  // namespace
}  // namespace sheetgen
