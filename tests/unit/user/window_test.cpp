/*
 * Drives the window store directly, without a message loop: user::createWindow, the surface behind
 * each window, the desktop picture and the DCs opened on a window. Windows, desktop and screen
 * size outlive a single test, so the fixture resets them around each one and works on a 64 by 48
 * screen. The desktop has to be set before a window is created, because the surface takes its
 * first pixels at creation.
 */
#include <gtest/gtest.h>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/live_objects.h"
#include "platform/user/desktop.h"
#include "platform/user/window.h"

namespace {

class Windows : public testing::Test {
 protected:
  void SetUp() override {
    resetGdi();
    user::resetWindows();
    user::resetDesktop();
    setScreenSize(64, 48);
  }
  void TearDown() override {
    user::resetWindows();
    user::resetDesktop();
    setScreenSize(640, 480);
  }

  static std::uint32_t DesktopPixel(int x, int y) {
    // The multiplier is odd, so the 3072 screen positions keep 3072 different colours after the
    // mask, and none is black. A copy shifted by one pixel or left unfilled therefore shows.
    return (0x010203u * std::uint32_t(1 + x + 64 * y)) & 0x00FFFFFF;
  }

  static Surface DesktopPicture() {
    Surface picture(64, 48, PixelFormat::kXrgb32);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) picture.setPixel(x, y, DesktopPixel(x, y));
    }
    return picture;
  }
};

TEST_F(Windows, ANewWindowStartsAsTheScreenBeneathIt) {
  ASSERT_TRUE(user::setDesktopPicture(DesktopPicture()));
  HWND lower = user::createWindow(RECT{10, 10, 30, 30});
  user::windowSurface(lower)->fill(0x00ABCDEF);  // the lower window paints itself
  HWND upper = user::createWindow(RECT{20, 5, 60, 25});  // partly over it, partly desktop

  // The surface is 40 by 20. Its columns 0 to 9 in rows 5 to 19 lie over the lower window; the
  // rest lies over desktop.
  const Surface& surface = *user::windowSurface(upper);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int sx = 20 + x, sy = 5 + y;
      const bool overLower = sx >= 10 && sx < 30 && sy >= 10 && sy < 30;
      ASSERT_EQ(surface.pixel(x, y), overLower ? 0x00ABCDEFu : DesktopPixel(sx, sy)) << x << "," << y;
    }
  }
  RECT client;
  GetClientRect(upper, &client);
  EXPECT_EQ(client, (RECT{0, 0, 40, 20}));
}

TEST_F(Windows, AWindowHangingOffTheScreenStartsBlackThere) {
  ASSERT_TRUE(user::setDesktopPicture(DesktopPicture()));
  HWND window = user::createWindow(RECT{-4, 40, 8, 52});
  // Column 4 is screen x 0 and row 8 is screen y 48, the first row below the screen, so these
  // three pixels sit on both sides of the edges.
  const Surface& surface = *user::windowSurface(window);
  EXPECT_EQ(surface.pixel(0, 0), 0u);
  EXPECT_EQ(surface.pixel(4, 0), DesktopPixel(0, 40));
  EXPECT_EQ(surface.pixel(4, 8), 0u);
}

TEST_F(Windows, ADesktopOfAnotherSizeOrFormatIsRefused) {
  EXPECT_FALSE(user::setDesktopPicture(Surface(10, 10, PixelFormat::kXrgb32)));
  EXPECT_FALSE(user::setDesktopPicture(Surface(64, 48, PixelFormat::kIndex8)));
  HWND window = user::createWindow(RECT{0, 0, 4, 4});
  EXPECT_EQ(user::windowSurface(window)->pixel(1, 1), 0u) << "black until a desktop is given";
}

TEST_F(Windows, DcsAreTheWindowsAndStaleHandlesFailQuietly) {
  const GdiLiveCounts atStart = gdiLiveCounts();
  HWND window = user::createWindow(RECT{0, 0, 8, 8});
  HDC dc = GetDC(window);
  SetPixel(dc, 3, 3, RGB(1, 2, 3));
  EXPECT_EQ(user::windowSurface(window)->pixel(3, 3), 0x010203u);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(ReleaseDC(window, dc), 0) << "released once only";
  // Left unreleased on purpose: only destroyWindow can bring the counts back to atStart.
  HDC leftOpen = GetDC(window);
  EXPECT_TRUE(user::destroyWindow(window));
  EXPECT_EQ(gdiLiveCounts(), atStart) << "destroying the window releases its DCs";
  EXPECT_FALSE(GetDC(window));
  EXPECT_EQ(ReleaseDC(window, leftOpen), 0);
  // Filled with non-zero values so that the clearing by GetClientRect on a dead window is visible.
  RECT client{1, 2, 3, 4};
  GetClientRect(window, &client);
  EXPECT_EQ(client, RECT{});
  EXPECT_EQ(user::windowSurface(window), nullptr);
}

TEST_F(Windows, AWindowLargerThanABitmapMayBeIsRefused) {
  EXPECT_FALSE(user::createWindow(RECT{-32768, -32768, 32767, 32767}));
  EXPECT_FALSE(user::createWindow(RECT{0, 0, 32767, 32767}));
  EXPECT_EQ(user::windowCount(), 0u);
  EXPECT_TRUE(user::createWindow(RECT{0, 0, 3840, 2160}));
}

TEST_F(Windows, TheResetReleasesTheDcsOfEveryWindow) {
  const GdiLiveCounts atStart = gdiLiveCounts();
  HWND window = user::createWindow(RECT{0, 0, 8, 8});
  GetDC(window);
  GetDC(window);
  user::resetWindows();
  EXPECT_EQ(gdiLiveCounts(), atStart);
}

}  // namespace
