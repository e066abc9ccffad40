// A long run of the animation with the program's real sprite sheet over a known desktop
// picture: frames in the saver's order (erase both, update and draw both, flush).
#include <gtest/gtest.h>

#include <cstdint>

#include "core/scene.h"
#include "drawing_seam.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/live_objects.h"
#include "platform/kernel/live_objects.h"
#include "platform/user/desktop.h"
#include "test_window.h"
#include "program_state.h"
#include "render/animated_frame.h"
#include "render/dirty_list.h"
#include "render/surfaces.h"
#include "program/saver_module.h"
#include "common/shell_state.h"

namespace {

// No pixel of this picture is black, so every black pixel afterwards is a silhouette.
COLORREF Desktop(int x, int y) { return RGB(BYTE(40 + x % 200), BYTE(40 + y % 200), 0x80); }

// 64-bit FNV-1a over a colour's four bytes, lowest first.
std::uint64_t HashColour(std::uint64_t hash, COLORREF colour) {
  for (int shift = 0; shift < 32; shift += 8) {
    hash = (hash ^ ((colour >> shift) & 0xFF)) * 0x100000001B3u;
  }
  return hash;
}

// The screen this run leaves for seed 4242 at 640 × 480 after 3000 frames. It moves only when
// the scene, the drawing or the sprite sheet is changed on purpose; the failure message then
// gives the new value, to be taken once the change is understood.
constexpr std::uint64_t kScreenHash = 0x962CFE0DAF21A621u;

TEST(SceneRun, ThousandsOfFramesLeakNothingAndLeaveSilhouettes) {
  ResetProgramState();
  const gdi::LiveObjects gdiAtStart = gdi::liveObjects();

  gShell.appInstance = RegisterSaverModule();
  constexpr int kWidth = 640, kHeight = 480;
  setScreenSize(kWidth, kHeight);
  Surface picture(kWidth, kHeight, PixelFormat::kXrgb32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF c = Desktop(x, y);
      picture.setPixel(x, y, std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c));
    }
  }
  ASSERT_TRUE(user::setDesktopPicture(picture));
  // The saver's window never paints: it shows the desktop it opened over.
  HWND window = CreateTestWindow(RECT{0, 0, kWidth, kHeight});

  CreateBackBuffer(window);
  HDC dc = GetDC(window);
  LoadSpriteSheet(dc);
  ReleaseDC(window, dc);
  EXPECT_EQ(kernel::liveObjects().loadedResources, 0u) << "the sheet resource is freed at once";
  const gdi::LiveObjects gdiRunning = gdi::liveObjects();

  dc = GetDC(window);
  DrawingSeam seam(window, dc, 4242);
  PlaceActors(seam);
  ReleaseDC(window, dc);
  for (int frame = 0; frame < 3000; ++frame) {
    dc = GetDC(window);
    seam.setDc(dc);
    AnimateFrame(seam, dc);
    ReleaseDC(window, dc);
    if (frame % 100 == 0) {
      ASSERT_EQ(gdi::liveObjects(), gdiRunning) << "frame " << frame;
    }
  }
  EXPECT_GT(seam.cuesPlayed[1] + seam.cuesPlayed[2] + seam.cuesPlayed[3] + seam.cuesPlayed[0], 0);

  // The screen holds the desktop, black silhouettes and the fighters' last drawings; the
  // flushed screen equals the back buffer wherever anything was drawn.
  dc = GetDC(window);
  int black = 0, desktop = 0, other = 0, differ = 0;
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      hash = HashColour(hash, pixel);
      differ += pixel != GetPixel(gRender.backBufferDc, x, y);
      if (pixel == RGB(0, 0, 0)) {
        ++black;
      } else if (pixel == Desktop(x, y)) {
        ++desktop;
      } else {
        ++other;
      }
    }
  }
  ReleaseDC(window, dc);
  EXPECT_EQ(differ, 0);
  EXPECT_GT(black, kWidth * kHeight / 20) << "the fighters have eaten into the desktop";
  EXPECT_GT(desktop, 0);
  EXPECT_GT(other, 100) << "the fighters themselves are visible";
  // Every pixel exactly: a wrong erase (another facing, another place) shows nowhere else.
  EXPECT_EQ(hash, kScreenHash) << std::hex << "0x" << hash;

  ReleaseSurfaces();
  DestroyWindow(window);
  EXPECT_EQ(gdi::liveObjects(), gdiAtStart);
  EXPECT_EQ(kernel::liveObjects(), kernel::LiveObjects{});
}

}  // namespace
