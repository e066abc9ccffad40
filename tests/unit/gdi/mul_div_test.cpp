// MulDiv: rounding half away from zero whatever the signs, no overflow on the way, and the
// 16-bit ends for a result that does not fit or a denominator of 0.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace {

struct MulDivCase {
  int number;
  int numerator;
  int denominator;
  int result;
};

TEST(MulDiv, RoundsAndKeepsToSixteenBits) {
  const MulDivCase cases[] = {
      {8, 96, 72, 11},           // 10.67: a dialog font's 8 points at 96 dpi
      {8, 192, 72, 21},          // 21.33
      {10, 96, 72, 13},          // 13.33
      {3, 1, 2, 2},              // 1.5 rounds up
      {-3, 1, 2, -2},            // -1.5 rounds down
      {3, -1, 2, -2},
      {-5, 3, -2, 8},            // 7.5, both signs negative
      {100000, 100000, 1000000, 10000},  // the product needs more than 32 bits
      {30000, 3, 1, 32767},
      {-30000, 3, 1, -32768},
      {1, 1, 0, 32767},
      {-1, 1, 0, -32768},
      {0, 5, 0, 32767},
  };
  for (const MulDivCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " * " << c.numerator << " / " << c.denominator);
    EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
  }
}

}  // namespace
