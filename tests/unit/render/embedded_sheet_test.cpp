// The sheet compiled into the program decodes, through the renderer's own loading, to the
// picture the sheet generator draws (the one its contact sheet shows), and mirrors exactly.
#include <gtest/gtest.h>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/live_objects.h"
#include "platform/kernel/live_objects.h"
#include "platform/user/window.h"
#include "render/surfaces.h"
#include "resources/saver_module.h"
#include "shell/shell_state.h"
#include "tools/sheetgen/sheet.h"

namespace {

TEST(EmbeddedSheet, DecodesToTheGeneratedPictureAndItsMirror) {
  resetKernelState();
  resetGdi();
  user::resetWindows();
  gRender = {};
  gShell.appInstance = RegisterSaverModule();
  HWND window = user::createWindow(RECT{0, 0, 64, 64});
  CreateBackBuffer(window);
  HDC dc = GetDC(window);
  LoadSpriteSheet(dc);
  ReleaseDC(window, dc);

  const SheetArt art = RenderSheet();
  ASSERT_EQ(gRender.sheetWidth, art.sheet.width);
  int mismatches = 0;
  for (int y = 0; y < art.sheet.height; ++y) {
    for (int x = 0; x < art.sheet.width; ++x) {
      const Rgb8 c = art.palette.colours[art.sheet.at(x, y)];
      const COLORREF expected = RGB(c.r, c.g, c.b);
      mismatches += GetPixel(gRender.sheetDc, x, y) != expected;
      mismatches += GetPixel(gRender.mirrorDc, art.sheet.width - 1 - x, y) != expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
  ReleaseSurfaces();
  user::destroyWindow(window);
}

}  // namespace
