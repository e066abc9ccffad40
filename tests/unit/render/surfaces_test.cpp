/*
 * Checks the surfaces that the sprite renderer builds from the sheet: the palette, the decoded
 * sheet with its mirror image, and the back buffer. A test that needs another sheet or screen
 * format sets it before opening a window through the fixture, then reads the results from the
 * shared gRender state and its device contexts. Tests that loop over cases repeat the fixture's
 * set-up and tear-down by hand, so that no case starts on another's surfaces.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "render/sprite_drawing.h"
#include "render/surfaces.h"
#include "render_fixture.h"

namespace {

// A packed DIB of the given depth, 4 x 2 pixels, whose colour table (when it has one) holds
// blue 0x10 + i, green 0x20, red 0x30 at entry i, and whose pixels are all entry 1 (or, at
// 24 bits, that colour directly).
std::vector<BYTE> DibOfDepth(WORD bitCount) {
  const int colors = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
  // Rows are padded to whole 32-bit words: four pixels take 4 bytes at 1, 4 or 8 bits, and 12 at
  // 24 bits (127 / 32 = 3 words).
  const int stride = ((4 * bitCount + 31) / 32) * 4;
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = 4;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biCompression = BI_RGB;
  header.biSizeImage = DWORD(stride * 2);
  std::vector<BYTE> dib(40 + 4 * colors + stride * 2);
  std::memcpy(dib.data(), &header, 40);
  for (int i = 0; i < colors; ++i) {
    BYTE* entry = dib.data() + 40 + 4 * i;
    // Table entries are stored blue first, with a reserved fourth byte that stays 0. From i = 240
    // on, the blue value wraps past 255 and starts again at 0.
    entry[0] = BYTE(0x10 + i);
    entry[1] = 0x20;
    entry[2] = 0x30;
  }
  BYTE* pixels = dib.data() + 40 + 4 * colors;
  for (int row = 0; row < 2; ++row) {
    BYTE* p = pixels + row * stride;
    switch (bitCount) {
      case 1: p[0] = 0xF0; break;  // four pixels of entry 1
      // Two pixels share a byte, so 0x11 is entry 1 twice.
      case 4: p[0] = p[1] = 0x11; break;
      case 8: std::memset(p, 1, 4); break;
      case 24:
        for (int x = 0; x < 4; ++x) {
          p[3 * x] = 0x11;
          p[3 * x + 1] = 0x20;
          p[3 * x + 2] = 0x30;
        }
        break;
    }
  }
  return dib;
}

class Surfaces : public RenderFixture {};

TEST_F(Surfaces, PaletteSizeFollowsTheDepthAndEntriesSwapToRedGreenBlue) {
  struct Case {
    WORD bitCount;
    int colors;
  };
  for (Case c : {Case{1, 2}, Case{4, 16}, Case{8, 256}, Case{24, 0}}) {
    SetUp();
    sheet = DibOfDepth(c.bitCount);
    OpenWindow(8, 8);
    EXPECT_EQ(gRender.paletteColorCount, c.colors) << c.bitCount;
    EXPECT_EQ(bool(gRender.palette), c.colors != 0) << c.bitCount;
    if (c.colors != 0) {
      // Two entries are read because a 1-bit table has no more.
      PALETTEENTRY entries[2] = {};
      ASSERT_EQ(GetPaletteEntries(gRender.palette, 0, 2, entries), 2u);
      EXPECT_EQ(entries[0].peRed, 0x30);
      EXPECT_EQ(entries[0].peGreen, 0x20);
      EXPECT_EQ(entries[0].peBlue, 0x10);
      EXPECT_EQ(entries[0].peFlags, 0);
      EXPECT_EQ(entries[1].peBlue, 0x11);
    }
    // Decoded and mirrored at every depth: all pixels are blue 0x11, green 0x20, red 0x30.
    EXPECT_EQ(GetPixel(gRender.sheetDc, 0, 0), RGB(0x30, 0x20, 0x11)) << c.bitCount;
    EXPECT_EQ(GetPixel(gRender.mirrorDc, 3, 1), RGB(0x30, 0x20, 0x11)) << c.bitCount;
    ReleaseSurfaces();
    TearDown();
    // The framework calls TearDown once more after the test body, so the handles already given up
    // are cleared here.
    window = nullptr;
    windowDc = nullptr;
  }
}

TEST_F(Surfaces, ATrueColourDisplayBuildsThePaletteButSelectsNothing) {
  OpenWindow(8, 8);
  EXPECT_EQ(gRender.paletteDevice, 0);
  ASSERT_TRUE(gRender.palette);
  // Not selected anywhere, so it can be deleted while the surfaces still live.
  EXPECT_TRUE(DeleteObject(gRender.palette));
}

TEST_F(Surfaces, APaletteDisplaySelectsThePaletteIntoEverySurface) {
  setScreenFormat(ScreenFormat::kPalette8);
  OpenWindow(8, 8);
  EXPECT_EQ(gRender.paletteDevice, 1);
  EXPECT_FALSE(DeleteObject(gRender.palette)) << "still selected into the surfaces";
  for (HDC dc : {windowDc, gRender.backBufferDc, gRender.sheetDc, gRender.mirrorDc}) {
    // SelectPalette returns the palette that was selected before, so swapping in the stock one
    // tells which it was. The swap is undone at once to leave the surface as it was.
    HPALETTE selected = SelectPalette(dc, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
    EXPECT_EQ(selected, gRender.palette);
    SelectPalette(dc, selected, FALSE);
  }
  // The frame's window DC is released at the end of its frame, long before the surfaces.
  ReleaseDC(window, windowDc);
  windowDc = nullptr;
  ReleaseSurfaces();
  // A count back at its starting value means that the objects made since then are no longer held.
  EXPECT_EQ(gdi::liveObjects(), gdiAtStart) << "released with the surfaces";
}

TEST_F(Surfaces, AMissingOrDamagedSheetGivesBlackSheetsThatDrawNothing) {
  struct Case {
    const char* name;
    void (*damage)(std::vector<BYTE>&);
  };
  const Case cases[] = {
      {"not there at all", [](std::vector<BYTE>& dib) { dib.clear(); }},
      {"pixel data cut short", [](std::vector<BYTE>& dib) { dib.resize(200); }},
      {"colour table past the end",
       [](std::vector<BYTE>& dib) {
         reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biSize = 1000;
       }},
      {"rows stored top-down",
       [](std::vector<BYTE>& dib) { reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biHeight = -8; }},
      {"no width", [](std::vector<BYTE>& dib) { reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biWidth = 0; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.damage(sheet);
    OpenWindow(40, 30);
    // An unusable sheet still gives a sheet width of 2560, but no palette.
    EXPECT_EQ(gRender.sheetWidth, 2560) << c.name;
    EXPECT_FALSE(gRender.palette) << c.name;
    Actor actor;
    actor.step = &kFixtureStep;
    actor.x = 20 << 16;
    actor.y = 20 << 16;
    for (std::uint8_t facing : {0, 1}) {
      actor.facing = facing;
      DrawActor(windowDc, actor);
    }
    // Changed pixels are counted, not checked one by one, so a case reports one total instead of
    // up to 1200 failures.
    int changed = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) changed += backBuffer(x, y) != DesktopColor(x, y);
    }
    EXPECT_EQ(changed, 0) << c.name;
    TearDown();
    window = nullptr;
    windowDc = nullptr;
  }
}

TEST_F(Surfaces, TheBackBufferHasTheClientSize) {
  OpenWindow(33, 17);
  EXPECT_EQ(gRender.clientRect, (RECT{0, 0, 33, 17}));
  BITMAP info{};
  ASSERT_GT(GetObject(gRender.backBufferBitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 33);
  EXPECT_EQ(info.bmHeight, 17);
}

}  // namespace
