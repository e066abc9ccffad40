// The colour table and the mapping of drawn colours to it: black stays reserved for the
// transparent background, whatever colour is asked for.
#include "tools/sheetgen/palette.h"

#include <gtest/gtest.h>

namespace sheetgen {
namespace {

TEST(Quantiser, NeverPicksABlackEntryEvenForBlack) {
  Quantiser quantiser(BuildPalette());
  const Rgb asks[] = {{0, 0, 0}, {1, 1, 1}, {8, 4, 2}, {255, 255, 255}, {16, 17, 42}};
  for (const Rgb& ask : asks) {
    const std::uint8_t index = quantiser.nearest(ask);
    EXPECT_NE(index, kTransparentIndex);
    EXPECT_NE(index, kSecondBlackIndex);
    const Rgb8 c = quantiser.palette().colours[index];
    EXPECT_GT(int(c.r) + c.g + c.b, 0);
  }
}

TEST(Quantiser, RampColoursMapToThemselves) {
  const Palette palette = BuildPalette();
  Quantiser quantiser(palette);
  for (int i = 1; i < 256; ++i) {
    if (i == kSecondBlackIndex) continue;
    const Rgb8 c = palette.colours[std::size_t(i)];
    const std::uint8_t back = quantiser.nearest({float(c.r), float(c.g), float(c.b)});
    const Rgb8 d = palette.colours[back];
    EXPECT_TRUE(d.r == c.r && d.g == c.g && d.b == c.b) << "entry " << i;
  }
}

TEST(Palette, OutlinesAreDarkButNotBlack) {
  for (Material m : kMaterials) {
    const Rgb c = OutlineColour(m);
    EXPECT_GT(c.r + c.g + c.b, 30.0f);
    EXPECT_LT(c.r + c.g + c.b, 130.0f);
  }
}

}  // namespace
}  // namespace sheetgen
