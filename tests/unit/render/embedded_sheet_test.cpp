// The sheet compiled into the program decodes, through the renderer's own loading, to the
// picture the sheet generator draws (the one its contact sheet shows), and mirrors exactly.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "test_window.h"
#include "program_state.h"
#include "render/dirty_list.h"
#include "render/sprite_drawing.h"
#include "render/surfaces.h"
#include "program/saver_module.h"
#include "common/shell_state.h"
#include "tools/sheetgen/sheet.h"

namespace {

// The program's module and a 320 x 240 window with the sheets loaded; dc stays held.
class EmbeddedSheet : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    gShell.appInstance = RegisterSaverModule();
    window = CreateTestWindow(RECT{0, 0, 320, 240});
    CreateBackBuffer(window);
    dc = GetDC(window);
    LoadSpriteSheet(dc);
  }
  void TearDown() override {
    ReleaseDC(window, dc);
    ReleaseSurfaces();
    DestroyWindow(window);
  }

  HWND window;
  HDC dc;
};

TEST_F(EmbeddedSheet, DecodesToTheGeneratedPictureAndItsMirror) {

  const sheetgen::SheetArt art = sheetgen::RenderSheet();
  ASSERT_EQ(gRender.sheetWidth, art.sheet.width);
  int mismatches = 0;
  for (int y = 0; y < art.sheet.height; ++y) {
    for (int x = 0; x < art.sheet.width; ++x) {
      const sheetgen::Rgb8 c = art.palette.colours[art.sheet.at(x, y)];
      const COLORREF expected = RGB(c.r, c.g, c.b);
      mismatches += GetPixel(gRender.sheetDc, x, y) != expected;
      mismatches += GetPixel(gRender.mirrorDc, art.sheet.width - 1 - x, y) != expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(EmbeddedSheet, TheFirstStanceFrameLandsWhereItsHotSpotSays) {
  const RECT black{0, 0, 320, 240};

  struct Case {
    std::uint8_t facing;
    HDC source;
    int sourceX;  // 1728 as stored; 2560 - 1728 - 112 = 720 in the mirrored sheet
    std::int16_t destX;
  };
  for (Case c : {Case{0, gRender.sheetDc, 1728, 37}, Case{1, gRender.mirrorDc, 720, 51}}) {
    gDirtyList = {};
    FillRect(gRender.backBufferDc, &black, HBRUSH(GetStockObject(BLACK_BRUSH)));
    Actor actor;
    actor.step = &kAnimSteps[StanceSeq];
    actor.x = 100 << 16;
    actor.y = 200 << 16;
    actor.facing = c.facing;
    DrawActor(dc, actor);
    EXPECT_EQ(gDirtyList.entries[0], (DirtyRect{1, c.destX, 90, 112, 112}));
    int wrong = 0;
    for (int y = 0; y < 112; ++y) {
      for (int x = 0; x < 112; ++x) {
        wrong += GetPixel(gRender.backBufferDc, c.destX + x, 90 + y) != GetPixel(c.source, c.sourceX + x, y);
      }
    }
    EXPECT_EQ(wrong, 0) << "facing " << int(c.facing);
  }
}

}  // namespace
