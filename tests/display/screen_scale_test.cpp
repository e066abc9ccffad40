// The covered screen's enlargement chosen from the desktop's resolution, the screen's size and
// the start-up's --scale, and never leaving a logical screen under 640 x 480; the desktop's
// picture averaged down to the logical screen.
#include <gtest/gtest.h>

#include <optional>

#include "platform/host/sdl/screen_scale.h"

namespace {

TEST(ScreenScale, FromDpiSizeAndAskedFactor) {
  struct Case {
    const char* name;
    int dpi;
    int width;
    int height;
    std::optional<int> asked;
    int expected;
  };
  const Case cases[] = {
      {"1080p at 96 dpi", 96, 1920, 1080, std::nullopt, 1},
      {"fractional 144 dpi keeps one", 144, 1920, 1080, std::nullopt, 1},
      {"192 dpi doubles", 192, 1920, 1080, std::nullopt, 2},
      {"4K at 96 dpi doubles by its size", 96, 3840, 2160, std::nullopt, 2},
      {"a smaller side just under 2000", 96, 3840, 1999, std::nullopt, 1},
      {"a smaller side of 2000", 96, 2000, 2000, std::nullopt, 2},
      {"192 dpi on a small screen stays whole", 192, 1024, 768, std::nullopt, 1},
      {"192 dpi at exactly twice 640 x 480", 192, 1280, 960, std::nullopt, 2},
      {"asked 1 turns it off on 4K", 192, 3840, 2160, 1, 1},
      {"asked 3 on 4K", 96, 3840, 2160, 3, 3},
      {"asked 8 limited by the size", 96, 3840, 2160, 8, 4},
      {"asked 2 on 1080p", 96, 1920, 1080, 2, 2},
      {"asked 2 on 800 x 600", 96, 800, 600, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host::chooseScreenScale(c.dpi, c.width, c.height, c.asked), c.expected);
  }
}

TEST(ScreenScale, AveragesEachSquareOfTheDesktop) {
  // 5 x 4 at scale 2: two whole squares across and two down; the fifth column is left out.
  Surface whole(5, 4, PixelFormat::kXrgb32);
  whole.fill(0x00FFFFFF);
  whole.setPixel(0, 0, 0x00000000);
  whole.setPixel(1, 0, 0x00FF0000);
  whole.setPixel(0, 1, 0x0000FF00);
  whole.setPixel(1, 1, 0x000000FF);
  whole.setPixel(2, 2, 0x00010203);
  Surface logical(3, 2, PixelFormat::kXrgb32);
  logical.fill(0x00123456);
  host::shrinkByAveraging(whole, 2, logical);
  // (0 + 255 + 0 + 0) / 4 = 63.75 rounds to 64 in each channel.
  EXPECT_EQ(logical.pixel(0, 0), 0x00404040u);
  EXPECT_EQ(logical.pixel(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(logical.pixel(0, 1), 0x00FFFFFFu);
  // 1, 2 and 3 with three 255s: 191.5 to 192 round to 192 (0xC0) in every channel.
  EXPECT_EQ(logical.pixel(1, 1), 0x00C0C0C0u);
  // No whole square of the desktop lies under the third column.
  EXPECT_EQ(logical.pixel(2, 0), 0u);
  EXPECT_EQ(logical.pixel(2, 1), 0u);
}

}  // namespace
