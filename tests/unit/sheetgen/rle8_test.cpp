// The RLE8 coder against the tests' own reader: rows of every kind of content come back
// exactly, with no delta escapes and an end-of-bitmap after the last row.
#include "tools/sheetgen/rle8.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/sheetgen/rle8_reader.h"

namespace sheetgen {
namespace {

struct RowCase {
  const char* name;
  int width;
  std::function<std::uint8_t(int)> pixel;
};

// Literal stretches of every length near the limits of absolute mode (3, odd lengths that
// need a pad byte, 255 and beyond), pairs inside literals, and runs longer than 255.
const RowCase kRows[] = {
    {"one colour, longer than a run", 2560, [](int) { return std::uint8_t(0); }},
    {"all different", 700, [](int x) { return std::uint8_t(x * 7 + 1); }},
    {"one pixel", 1, [](int) { return std::uint8_t(9); }},
    {"two different", 2, [](int x) { return std::uint8_t(x + 1); }},
    {"three different", 3, [](int x) { return std::uint8_t(x + 1); }},
    {"odd literal then run", 12, [](int x) { return std::uint8_t(x < 5 ? x + 1 : 0); }},
    {"pairs", 40, [](int x) { return std::uint8_t(x / 2); }},
    {"triples", 41, [](int x) { return std::uint8_t(x / 3); }},
    {"single pixels between runs", 64,
     [](int x) { return std::uint8_t(x % 9 == 4 ? 200 : x / 9); }},
};

TEST(Rle8, EveryKindOfRowComesBackExactly) {
  for (const RowCase& row : kRows) {
    IndexImage image(row.width, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < row.width; ++x) image.at(x, y) = std::uint8_t(row.pixel(x) + y);
    }
    const Bytes coded = EncodeRle8(image);
    const sheet_check::Rle8Result back = sheet_check::ReadRle8(coded.data(), coded.size(), row.width, 3);
    ASSERT_TRUE(back.ok) << row.name << ": " << back.error;
    EXPECT_EQ(back.pixels, image.pixels) << row.name;
  }
}

TEST(Rle8, FirstCodedRowIsTheBottomRow) {
  IndexImage image(4, 2);
  image.at(0, 1) = 5;  // bottom row: 5 0 0 0
  const Bytes coded = EncodeRle8(image);
  ASSERT_GE(coded.size(), 2u);
  EXPECT_EQ(coded[0], 1);
  EXPECT_EQ(coded[1], 5);
}

TEST(Rle8, RowsCloseWithEndOfLineAndTheLastWithEndOfBitmap) {
  IndexImage image(6, 3);
  const Bytes coded = EncodeRle8(image);
  // Each all-black row is one encoded run of six, then its closing escape.
  const Bytes expected = {6, 0, 0, 0, 6, 0, 0, 0, 6, 0, 0, 1};
  EXPECT_EQ(coded, expected);
}

}  // namespace
}  // namespace sheetgen
