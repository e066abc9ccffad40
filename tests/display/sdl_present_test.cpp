// The SDL hosts' one present path on SDL's dummy video driver: the changed rectangles of the
// composed screen land in a window at its place on the screen, clipped to the window, the
// place and the screen, and nothing else of the window surface changes. Needs no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <vector>

#include "platform/host/sdl/sdl_present.h"

namespace {

// The screen is 100 x 60, so its largest pixel value is 0x0006303B; the marker lies above that and
// cannot be mistaken for a copied pixel.
constexpr std::uint32_t kUntouched = 0x00ABCDEF;

// x sits above bit 12 and y below it, so each position has its own value and a copy shifted by
// even one pixel shows up: (55, 25) gives 0x00037019.
std::uint32_t screenPixel(int x, int y) { return std::uint32_t(x) << 12 | std::uint32_t(y); }

class PresentInWindow : public testing::Test {
 protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;

  void SetUp() override {
    // SDL picks its video driver during SDL_Init, so the variable has to be set before it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("present", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    // The surface belongs to the window and goes with it, so TearDown does not free it.
    target_ = SDL_GetWindowSurface(window_);
    ASSERT_NE(target_, nullptr) << SDL_GetError();
    // shown() reads pixels as 32-bit values and kUntouched is written raw, so both depend on this
    // layout. A failure here skips the test body.
    ASSERT_EQ(target_->format->format, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(target_, nullptr, kUntouched);
    for (int y = 0; y < screen_.height(); ++y) {
      for (int x = 0; x < screen_.width(); ++x) screen_.setPixel(x, y, screenPixel(x, y));
    }
  }
  void TearDown() override {
    // googletest runs TearDown even after a failed assertion in SetUp, when there may be no window
    // yet.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  std::uint32_t shown(int x, int y) const {
    // The pitch counts bytes and may exceed four times the width, so the row is found in bytes
    // before the cast to pixels.
    const auto* row = static_cast<const std::uint8_t*>(target_->pixels) + y * target_->pitch;
    // The top byte carries no colour in this format, so it is masked off before comparing.
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0x00FFFFFF;
  }

  // Every pixel of the window: the screen's pixel under it where `expected` covers it (screen
  // coordinates), untouched elsewhere.
  void expectShown(const RECT& place, const RECT& expected) const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int sx = x + place.left;
        const int sy = y + place.top;
        // Right and bottom are exclusive, so an empty RECT{} covers no pixel and demands that the
        // whole window be untouched.
        const bool inside = sx >= expected.left && sx < expected.right && sy >= expected.top &&
                            sy < expected.bottom;
        // The assertion leaves only this helper at the first wrong pixel; a caller looping over
        // cases goes on to the next one.
        ASSERT_EQ(shown(x, y), inside ? screenPixel(sx, sy) : kUntouched)
            << "window pixel " << x << "," << y;
      }
    }
  }

  Surface screen_{100, 60, PixelFormat::kXrgb32};
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;
};

TEST_F(PresentInWindow, CopiesTheChangedPartAtTheWindowsPlace) {
  const RECT place{50, 20, 90, 50};
  // Less the place's origin (50, 20), this is window columns 5 to 9 and rows 5 to 7.
  const std::vector<RECT> changed{RECT{55, 25, 60, 28}};
  host::presentInWindow(window_, place, screen_, changed);
  expectShown(place, changed[0]);
}

TEST_F(PresentInWindow, ClipsToThePlaceTheWindowAndTheScreen) {
  struct Case {
    const char* name;
    RECT place;
    RECT changed;
    RECT expected;
  };
  // In the last case the place runs to x = 120 but the screen ends at 100, so window columns 20 to
  // 39 must keep the marker.
  const Case cases[] = {
      {"beyond the place", RECT{50, 20, 90, 50}, RECT{40, 10, 60, 30}, RECT{50, 20, 60, 30}},
      {"outside the place", RECT{50, 20, 90, 50}, RECT{0, 0, 49, 60}, RECT{}},
      {"a place smaller than the window", RECT{0, 0, 20, 10}, RECT{0, 0, 100, 60},
       RECT{0, 0, 20, 10}},
      {"a place larger than the window", RECT{0, 0, 100, 60}, RECT{30, 20, 100, 60},
       RECT{30, 20, 40, 30}},
      {"off the screen's right edge", RECT{80, 0, 120, 30}, RECT{0, 0, 200, 200},
       RECT{80, 0, 100, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The window surface outlives each case, so without a refill the previous case's pixels would
    // count as wrongly drawn.
    SDL_FillRect(target_, nullptr, kUntouched);
    host::presentInWindow(window_, c.place, screen_, std::vector<RECT>{c.changed});
    expectShown(c.place, c.expected);
  }
}

TEST_F(PresentInWindow, ShowsNothingOfAScreenThatIsNotTrueColour) {
  Surface palette(100, 60, PixelFormat::kIndex8);
  palette.fill(7);
  // The place lies wholly within the surface, so clipping cannot be what keeps the window
  // untouched; only the pixel format can.
  const RECT place{0, 0, kWidth, kHeight};
  host::presentInWindow(window_, place, palette, std::vector<RECT>{place});
  expectShown(place, RECT{});
}

// The enlarged screen: every window pixel is the logical pixel it lies in where `expected`
// (logical coordinates) covers it, untouched elsewhere.
class PresentScaled : public PresentInWindow {
 protected:
  void expectEnlarged(const Surface& screen, int scale, const RECT& expected) const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The logical origin sits at the window's corner, with no place to add; division rounds
        // down, so at scale 3 window columns 3 to 5 all map to logical column 1.
        const int lx = x / scale;
        const int ly = y / scale;
        const bool inside = lx >= expected.left && lx < expected.right && ly >= expected.top &&
                            ly < expected.bottom;
        ASSERT_EQ(shown(x, y), inside ? screen.pixel(lx, ly) : kUntouched)
            << "window pixel " << x << "," << y << " at scale " << scale;
      }
    }
  }
};

TEST_F(PresentScaled, EachLogicalPixelBecomesASquare) {
  Surface tiny(2, 2, PixelFormat::kXrgb32);
  tiny.setPixel(0, 0, 0x00112233);
  tiny.setPixel(1, 0, 0x00445566);
  tiny.setPixel(0, 1, 0x00778899);
  tiny.setPixel(1, 1, 0x00AABBCC);
  for (const int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    SDL_FillRect(target_, nullptr, kUntouched);
    host::presentScaledInWindow(window_, scale, tiny, std::vector<RECT>{RECT{0, 0, 2, 2}});
    expectEnlarged(tiny, scale, RECT{0, 0, 2, 2});
    // Literal colours at the square boundaries check the result apart from the helper's own
    // division: at scale 3, (2, 2) ends the first square and (3, 2) belongs to its right
    // neighbour.
    EXPECT_EQ(shown(scale - 1, scale - 1), 0x00112233u);
    EXPECT_EQ(shown(scale, scale - 1), 0x00445566u);
    EXPECT_EQ(shown(scale - 1, scale), 0x00778899u);
    EXPECT_EQ(shown(2 * scale - 1, 2 * scale - 1), 0x00AABBCCu);
  }
}

TEST_F(PresentScaled, ClipsToTheScreenAndTheWholePixelsOfTheWindow) {
  struct Case {
    const char* name;
    int scale;
    RECT changed;
    RECT expected;
  };
  // The window is 40 x 30: 20 x 15 logical pixels at 2, 13 x 10 whole ones at 3.
  const Case cases[] = {
      {"inside", 2, RECT{3, 4, 7, 9}, RECT{3, 4, 7, 9}},
      {"past the window's edges", 2, RECT{15, 10, 100, 60}, RECT{15, 10, 20, 15}},
      {"a partial pixel at the edge stays", 3, RECT{10, 5, 100, 60}, RECT{10, 5, 13, 10}},
      {"before the screen's origin", 3, RECT{-5, -5, 2, 1}, RECT{0, 0, 2, 1}},
      {"outside the window", 2, RECT{20, 0, 30, 10}, RECT{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_FillRect(target_, nullptr, kUntouched);
    host::presentScaledInWindow(window_, c.scale, screen_, std::vector<RECT>{c.changed});
    expectEnlarged(screen_, c.scale, c.expected);
  }
}

}  // namespace
