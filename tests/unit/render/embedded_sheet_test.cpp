// The sheet compiled into the program decodes, through the renderer's own loading, to the
// picture the sheet generator draws (the one its contact sheet shows), and mirrors exactly;
// the masks cut from it are the same bits whether the layer converts the sheet or serves a
// remembered conversion.
#include <gtest/gtest.h>

#include <vector>

#include "core/sprite_frame.h"
#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/mono_memo.h"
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

// Every frame of the table, from the sheet and from its mirror, on both screen formats.
class EmbeddedSheetMasks : public EmbeddedSheet, public testing::WithParamInterface<ScreenFormat> {
 protected:
  void SetUp() override {
    setScreenFormat(GetParam());
    EmbeddedSheet::SetUp();
  }
  void TearDown() override {
    EmbeddedSheet::TearDown();
    setScreenFormat(ScreenFormat::kTrueColor);
  }

  // Cuts a mask of the rectangle as the renderer does, in a DC and bitmap of its own, and
  // reads it back as 1 for white and 0 for black.
  std::vector<int> CutMask(HDC source, int x, int y, int width, int height) {
    HDC maskDc = CreateCompatibleDC(dc);
    HBITMAP mask = CreateBitmap(width, height, 1, 1, nullptr);
    HBITMAP old = SelectObject(maskDc, mask);
    SetBkColor(source, RGB(0, 0, 0));
    BitBlt(maskDc, 0, 0, width, height, source, x, y, SRCCOPY);
    std::vector<int> bits;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        bits.push_back(GetPixel(maskDc, column, row) == RGB(255, 255, 255));
      }
    }
    SelectObject(maskDc, old);
    DeleteObject(mask);
    DeleteDC(maskDc);
    return bits;
  }

  // The plain rule: a pixel of the background colour, black, gives 1, every other gives 0.
  static std::vector<int> PlainMask(HDC source, int x, int y, int width, int height) {
    std::vector<int> bits;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        bits.push_back(GetPixel(source, x + column, y + row) == RGB(0, 0, 0));
      }
    }
    return bits;
  }

};

TEST_P(EmbeddedSheetMasks, EveryFrameOfBothSheetsGivesThePlainConversionFromTheMemo) {
  const std::size_t servedBefore = gdi::monoMemoUse().served;
  int cuts = 0;
  for (std::size_t i = 0; i < kSpriteFrames.size(); ++i) {
    const SpriteFrame& f = kSpriteFrames[i];
    struct Sheet {
      const char* name;
      HDC dc;
      int x;
    };
    for (Sheet sheet : {Sheet{"sheet", gRender.sheetDc, f.srcX},
                        Sheet{"mirror", gRender.mirrorDc, gRender.sheetWidth - f.srcX - f.width}}) {
      SCOPED_TRACE(testing::Message() << "frame " << i << " of the " << sheet.name);
      const std::vector<int> plain = PlainMask(sheet.dc, sheet.x, f.srcY, f.width, f.height);
      // The first cut from a sheet only marks it as converted, the second is remembered and
      // the third is served.
      for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(CutMask(sheet.dc, sheet.x, f.srcY, f.width, f.height), plain) << "cut " << pass;
        ++cuts;
      }
    }
  }
  // Each frame's third cut at least came from the memo (the first frame's second cut of each
  // sheet did not, nor its repeats' first two).
  EXPECT_GE(gdi::monoMemoUse().served - servedBefore, 2 * kSpriteFrames.size());
  EXPECT_LT(gdi::monoMemoUse().served - servedBefore, std::size_t(cuts));
  EXPECT_LE(gdi::monoMemoUse().bytes, gdi::kMonoMemoBudget);
}

INSTANTIATE_TEST_SUITE_P(ScreenFormats, EmbeddedSheetMasks,
                         testing::Values(ScreenFormat::kTrueColor, ScreenFormat::kPalette8),
                         [](const testing::TestParamInfo<ScreenFormat>& info) {
                           return info.param == ScreenFormat::kTrueColor ? "TrueColour" : "Palette";
                         });

}  // namespace
