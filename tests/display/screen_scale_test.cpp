// The covered screen's enlargement chosen from the desktop's resolution, the screen's size and
// the start-up's --scale, and never leaving a logical screen under 640 x 480.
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

}  // namespace
