// The X11 presenter on the server DISPLAY names (present.sh starts one with MIT-SHM and one
// without): on both paths the changed rectangles reach the window as the layer holds them and
// nothing else of it changes, frame after frame, enlarged or not, through a staging smaller
// than the frame as through a large one; what another client drew is painted black on asking;
// a visual with alpha gets
// the pixels opaque; the part beyond a smaller screen is painted black; and a window another
// client destroys costs an error, not a hang.
// GoogleTest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
// clang-format on
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/host/x11/x11_errors.h"
#include "platform/host/x11/x11_shm_present.h"

namespace {

using host::X11PutPath;
using host::X11ShmPresenter;

constexpr int kWidth = 120;
constexpr int kHeight = 80;
constexpr std::uint32_t kBackground = 0x00ABCDEF;
// A present that has not returned by then is a hang.
constexpr unsigned kHangSeconds = 10;

std::uint32_t pattern(int x, int y, int frame) {
  return (std::uint32_t(x * 2 + frame) & 0xFF) << 16 | (std::uint32_t(y * 3) & 0xFF) << 8 |
         (std::uint32_t(x ^ y ^ frame) & 0xFF);
}

struct PathCase {
  const char* name;
  X11PutPath wanted;
};

class X11Present : public testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "no X display (DISPLAY is unset?)";
    host::adoptConnection(display_);
    alarm(kHangSeconds);
  }
  void TearDown() override {
    alarm(0);
    for (const Window window : windows_) XDestroyWindow(display_, window);
    XCloseDisplay(display_);
    host::releaseConnection(display_);
  }

  // A mapped window over the root's top-left corner, filled with kBackground.
  Window openWindow(int width, int height, Visual* visual = nullptr, int depth = 0) {
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kBackground;
    attributes.border_pixel = 0;
    unsigned long mask = CWOverrideRedirect | CWBackPixel | CWBorderPixel;
    if (visual != nullptr) {
      attributes.colormap =
          XCreateColormap(display_, RootWindow(display_, screen), visual, AllocNone);
      attributes.background_pixel = 0xFF000000 | kBackground;
      mask |= CWColormap;
    }
    const Window window = XCreateWindow(
        display_, RootWindow(display_, screen), 0, 0, unsigned(width), unsigned(height), 0,
        visual != nullptr ? depth : CopyFromParent, InputOutput,
        visual != nullptr ? visual : CopyFromParent, mask, &attributes);
    XMapRaised(display_, window);
    XSync(display_, False);
    windows_.push_back(window);
    return window;
  }

  // The window's pixels as 0x00RRGGBB; `alpha` gets the top byte of a 32-bit one.
  std::vector<std::uint32_t> shown(Window window, int width, int height,
                                   std::vector<std::uint32_t>* alpha = nullptr) {
    XImage* image = XGetImage(display_, window, 0, 0, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    std::vector<std::uint32_t> pixels;
    if (image == nullptr) return pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        pixels.push_back(std::uint32_t(pixel & 0xFFFFFF));
        if (alpha != nullptr) alpha->push_back(std::uint32_t(pixel >> 24 & 0xFF));
      }
    }
    XDestroyImage(image);
    return pixels;
  }

  void drawFrame(int frame) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) screen_.setPixel(x, y, pattern(x, y, frame));
    }
  }

  X11PutPath expectedPath() const {
    return GetParam().wanted == X11PutPath::kShared && XShmQueryExtension(display_)
               ? X11PutPath::kShared
               : X11PutPath::kPlain;
  }

  Display* display_ = nullptr;
  std::vector<Window> windows_;
  Surface screen_{kWidth, kHeight, PixelFormat::kXrgb32};
};

// Each of the window's pixels shows the screen's pixel it enlarges where a changed rectangle
// lies, and the window's background elsewhere.
void expectShown(const std::vector<std::uint32_t>& pixels, int scale,
                 const std::vector<RECT>& changed, int frame) {
  ASSERT_EQ(pixels.size(), std::size_t(kWidth * kHeight) * std::size_t(scale * scale));
  for (int y = 0; y < kHeight * scale; ++y) {
    for (int x = 0; x < kWidth * scale; ++x) {
      const int sx = x / scale;
      const int sy = y / scale;
      bool inside = false;
      for (const RECT& r : changed) {
        inside = inside || (sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom);
      }
      ASSERT_EQ(pixels[std::size_t(y * kWidth * scale + x)],
                inside ? pattern(sx, sy, frame) : kBackground)
          << "pixel " << x << "," << y;
    }
  }
}

// With a staging smaller than a frame, the rectangles go in bands and fill it several times.
TEST_P(X11Present, PutsTheChangedRectanglesFrameAfterFrame) {
  const std::vector<RECT> changed{RECT{5, 4, 30, 20}, RECT{100, 60, 140, 95}, RECT{-8, 70, 3, 78},
                                  RECT{40, 25, 90, 80}};
  struct Case {
    int scale;
    std::size_t stagingBytes;
  };
  constexpr std::size_t kLarge = X11ShmPresenter::kStagingBytes;
  for (const Case c : {Case{1, kLarge}, Case{3, kLarge}, Case{1, kWidth * 4 * 7},
                       Case{2, kWidth * 4 * 5}}) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", staging " << c.stagingBytes);
    const int scale = c.scale;
    const Window window = openWindow(kWidth * scale, kHeight * scale);
    X11ShmPresenter presenter(display_, GetParam().wanted, c.stagingBytes);
    presenter.aim(window);
    for (int frame = 0; frame < 40; ++frame) {
      drawFrame(frame);
      presenter.present(screen_, scale, changed);
    }
    EXPECT_EQ(presenter.path(), expectedPath());
    expectShown(shown(window, kWidth * scale, kHeight * scale), scale, changed, 39);
  }
}

TEST_P(X11Present, ConvertsIntoAVisualWithAlphaAndKeepsItOpaque) {
  XVisualInfo info{};
  if (!XMatchVisualInfo(display_, DefaultScreen(display_), 32, TrueColor, &info)) {
    GTEST_SKIP() << "the server has no 32-bit visual";
  }
  const Window window = openWindow(kWidth, kHeight, info.visual, 32);
  X11ShmPresenter presenter(display_, GetParam().wanted);
  presenter.aim(window);
  drawFrame(7);
  presenter.present(screen_, 1, std::vector<RECT>{RECT{0, 0, kWidth, kHeight}});
  std::vector<std::uint32_t> alpha;
  const std::vector<std::uint32_t> pixels = shown(window, kWidth, kHeight, &alpha);
  ASSERT_EQ(pixels.size(), std::size_t(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t at = std::size_t(y * kWidth + x);
      ASSERT_EQ(pixels[at], pattern(x, y, 7)) << "pixel " << x << "," << y;
      ASSERT_EQ(alpha[at], 0xFFu) << "pixel " << x << "," << y;
    }
  }
}

TEST_P(X11Present, PaintsBlackWhatLiesBeyondTheScreen) {
  const Window window = openWindow(kWidth + 30, kHeight + 20);
  X11ShmPresenter presenter(display_, GetParam().wanted);
  presenter.aim(window);
  drawFrame(3);
  presenter.present(screen_, 1, std::vector<RECT>{RECT{0, 0, kWidth, kHeight}});
  presenter.clearBeyond(kWidth, kHeight);
  const int width = kWidth + 30;
  const std::vector<std::uint32_t> pixels = shown(window, width, kHeight + 20);
  ASSERT_EQ(pixels.size(), std::size_t(width * (kHeight + 20)));
  for (int y = 0; y < kHeight + 20; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool onScreen = x < kWidth && y < kHeight;
      ASSERT_EQ(pixels[std::size_t(y * width + x)], onScreen ? pattern(x, y, 3) : 0u)
          << "pixel " << x << "," << y;
    }
  }
}

// What another client drew goes black at once where the cover was told, and nowhere else.
TEST_P(X11Present, PaintsDrawnOverAreasBlack) {
  const Window window = openWindow(kWidth, kHeight);
  X11ShmPresenter presenter(display_, GetParam().wanted);
  presenter.aim(window);
  drawFrame(4);
  presenter.present(screen_, 1, std::vector<RECT>{RECT{0, 0, kWidth, kHeight}});
  presenter.blackOut(std::vector<RECT>{RECT{10, 5, 40, 25}, RECT{100, 70, 130, 90}});
  const std::vector<std::uint32_t> pixels = shown(window, kWidth, kHeight);
  ASSERT_EQ(pixels.size(), std::size_t(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool black = (x >= 10 && x < 40 && y >= 5 && y < 25) || (x >= 100 && y >= 70);
      ASSERT_EQ(pixels[std::size_t(y * kWidth + x)], black ? 0u : pattern(x, y, 4))
          << "pixel " << x << "," << y;
    }
  }
}

// Another client destroys the window between frames; the presenter neither hangs (the alarm
// would end the test) nor stops working for the next window.
TEST_P(X11Present, SurvivesAWindowAnotherClientDestroyed) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window doomed = openWindow(kWidth, kHeight);
  X11ShmPresenter presenter(display_, GetParam().wanted);
  presenter.aim(doomed);
  const std::vector<RECT> whole{RECT{0, 0, kWidth, kHeight}};
  drawFrame(1);
  presenter.present(screen_, 1, whole);
  XDestroyWindow(other, doomed);
  XSync(other, False);
  XCloseDisplay(other);
  windows_.clear();
  for (int frame = 2; frame < 6; ++frame) {
    drawFrame(frame);
    presenter.present(screen_, 1, whole);
  }
  const Window next = openWindow(kWidth, kHeight);
  presenter.aim(next);
  drawFrame(9);
  presenter.present(screen_, 1, whole);
  const std::vector<std::uint32_t> pixels = shown(next, kWidth, kHeight);
  ASSERT_EQ(pixels.size(), std::size_t(kWidth * kHeight));
  EXPECT_EQ(pixels[0], pattern(0, 0, 9));
  EXPECT_EQ(pixels.back(), pattern(kWidth - 1, kHeight - 1, 9));
}

INSTANTIATE_TEST_SUITE_P(Paths, X11Present,
                         testing::Values(PathCase{"shared", X11PutPath::kShared},
                                         PathCase{"plain", X11PutPath::kPlain}),
                         [](const testing::TestParamInfo<PathCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
