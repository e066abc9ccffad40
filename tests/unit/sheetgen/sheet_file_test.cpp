// The generated sheet.dib, read back with the tests' own reader: its header, colour table
// and RLE8 stream, and what the frames hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/sprite_frame.h"
#include "platform/gdi/gdi.h"
#include "tests/unit/sheetgen/generated_assets.h"
#include "tests/unit/sheetgen/rle8_reader.h"
#include "tools/sheetgen/dib.h"

namespace sheetgen {
namespace {

// The generator and the layer declare the format each for itself; they must agree.
static_assert(BI_RGB == ::BI_RGB && BI_RLE8 == ::BI_RLE8);
static_assert(kBitmapInfoHeaderSize == sizeof(BITMAPINFOHEADER));

constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kTableSize = 256 * 4;

struct Colour {
  std::uint8_t r, g, b;
  bool black() const { return r == 0 && g == 0 && b == 0; }
};

class SheetFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const GeneratedAssets& a = Generated();
    ASSERT_TRUE(a.written);
    bytes_ = &a.sheet;
    ASSERT_GT(bytes_->size(), kHeaderSize + kTableSize);
    decoded_ = new sheet_check::Rle8Result(sheet_check::ReadRle8(bytes_->data() + kHeaderSize + kTableSize,
                                       bytes_->size() - kHeaderSize - kTableSize, kSheetWidth,
                                       kSheetHeight));
  }
  static void TearDownTestSuite() {
    delete decoded_;
    decoded_ = nullptr;
  }

  static Colour TableEntry(int i) {
    const std::size_t at = kHeaderSize + 4 * std::size_t(i);
    return {(*bytes_)[at + 2], (*bytes_)[at + 1], (*bytes_)[at]};
  }
  static std::uint8_t Pixel(int x, int y) {
    return decoded_->pixels[std::size_t(y) * kSheetWidth + std::size_t(x)];
  }
  static bool Figure(int x, int y) { return !TableEntry(Pixel(x, y)).black(); }

  static const std::vector<std::uint8_t>* bytes_;
  static sheet_check::Rle8Result* decoded_;
};

const std::vector<std::uint8_t>* SheetFile::bytes_ = nullptr;
sheet_check::Rle8Result* SheetFile::decoded_ = nullptr;

bool InsideSomeFrame(int x, int y) {
  return std::any_of(kSpriteFrames.begin(), kSpriteFrames.end(), [&](const SpriteFrame& f) {
    return x >= f.srcX && x < f.srcX + f.width && y >= f.srcY && y < f.srcY + f.height;
  });
}

TEST_F(SheetFile, HeaderDescribesA2560By256Rle8Bitmap) {
  const std::vector<std::uint8_t>& b = *bytes_;
  EXPECT_EQ(U32At(b, 0), 40u);
  EXPECT_EQ(I32At(b, 4), 2560);
  EXPECT_EQ(I32At(b, 8), 256);  // positive: rows bottom-up
  EXPECT_EQ(U16At(b, 12), 1u);
  EXPECT_EQ(U16At(b, 14), 8u);
  EXPECT_EQ(U32At(b, 16), ::BI_RLE8);
  EXPECT_EQ(U32At(b, 20), b.size() - kHeaderSize - kTableSize);
  EXPECT_EQ(U32At(b, 32), 256u);
  EXPECT_EQ(U32At(b, 36), 256u);
}

TEST_F(SheetFile, ColourTableIsBlackAtZeroAnd240AndNowhereElse) {
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ((*bytes_)[kHeaderSize + 4 * std::size_t(i) + 3], 0) << "reserved byte of " << i;
    EXPECT_EQ(TableEntry(i).black(), i == 0 || i == 240) << "entry " << i;
  }
}

TEST_F(SheetFile, StreamCodesEveryRowFullyAndEndsWithEndOfBitmap) {
  EXPECT_TRUE(decoded_->ok) << decoded_->error;
}

TEST_F(SheetFile, EveryFrameHasFigurePixels) {
  ASSERT_TRUE(decoded_->ok);
  for (int i = 0; i < kSpriteFrameCount; ++i) {
    const SpriteFrame& f = kSpriteFrames[std::size_t(i)];
    int count = 0;
    for (int y = f.srcY; y < f.srcY + f.height; ++y) {
      for (int x = f.srcX; x < f.srcX + f.width; ++x) count += Figure(x, y);
    }
    // A fighter fills far more than a few hundred pixels of any frame.
    EXPECT_GT(count, 600) << "frame " << i;
  }
}

TEST_F(SheetFile, EverythingOutsideTheFramesIsBlack) {
  ASSERT_TRUE(decoded_->ok);
  int stray = 0;
  for (int y = 0; y < kSheetHeight; ++y) {
    for (int x = 0; x < kSheetWidth; ++x) stray += !InsideSomeFrame(x, y) && Figure(x, y);
  }
  EXPECT_EQ(stray, 0);
}

// A figure that touches its rectangle's border has most likely been cut off by it.
TEST_F(SheetFile, NoFigureTouchesTheBorderOfItsRectangle) {
  ASSERT_TRUE(decoded_->ok);
  for (int i = 0; i < kSpriteFrameCount; ++i) {
    const SpriteFrame& f = kSpriteFrames[std::size_t(i)];
    for (int y = f.srcY; y < f.srcY + f.height; ++y) {
      for (int x = f.srcX; x < f.srcX + f.width; ++x) {
        const bool border =
            x == f.srcX || y == f.srcY || x == f.srcX + f.width - 1 || y == f.srcY + f.height - 1;
        EXPECT_FALSE(border && Figure(x, y))
            << "frame " << i << " at " << x - f.srcX << "," << y - f.srcY;
      }
    }
  }
}

// Black is transparent, so a black pixel walled in by the figure on all four sides would be
// a pinhole through which the desktop shows.
TEST_F(SheetFile, FiguresHaveNoBlackPinholes) {
  ASSERT_TRUE(decoded_->ok);
  int holes = 0;
  for (int y = 1; y + 1 < kSheetHeight; ++y) {
    for (int x = 1; x + 1 < kSheetWidth; ++x) {
      holes += !Figure(x, y) && Figure(x - 1, y) && Figure(x + 1, y) && Figure(x, y - 1) &&
               Figure(x, y + 1);
    }
  }
  EXPECT_EQ(holes, 0);
}

TEST_F(SheetFile, StandingFramesHaveTheirLowestPixelOnTheHotSpotRow) {
  ASSERT_TRUE(decoded_->ok);
  const std::set<int> standing = {0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 24,
                                  27, 28, 29, 30, 31, 32, 33, 40, 41, 42};
  for (int i : standing) {
    const SpriteFrame& f = kSpriteFrames[std::size_t(i)];
    int lowest = -1;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        if (Figure(f.srcX + x, f.srcY + y)) lowest = y;
      }
    }
    EXPECT_NEAR(lowest, f.hotY, 2) << "frame " << i;
  }
}

// The roll's four frames turn around the hot spot: the ball sits on the hot spot's row and
// is centred on its column, so that the roll does not wobble sideways.
TEST_F(SheetFile, RollFramesSitCentredOnTheirHotSpot) {
  ASSERT_TRUE(decoded_->ok);
  for (int i = 20; i <= 23; ++i) {
    const SpriteFrame& f = kSpriteFrames[std::size_t(i)];
    int left = f.width, right = -1, lowest = -1;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        if (!Figure(f.srcX + x, f.srcY + y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        lowest = y;
      }
    }
    EXPECT_NEAR((left + right) / 2.0, f.hotX, 3.0) << "frame " << i;
    EXPECT_NEAR(lowest, f.hotY, 2) << "frame " << i;
  }
}

}  // namespace
}  // namespace sheetgen
