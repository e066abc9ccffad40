// The masked drawing sequence as the renderer runs it: a monochrome mask made from the sheet
// with a black background, SRCAND of the mask into the back buffer, SRCINVERT of the sprite;
// the erase stops after the SRCAND. Run on both screen formats.
#include <memory>

#include "gdi_fixture.h"

namespace {

constexpr int kSize = 8;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A 4 × 4 sprite: 0 is the transparent black.
constexpr COLORREF kSprite[4][4] = {
    {0, kRed, kRed, 0},
    {kGreen, kGray, kGray, kGreen},
    {0, kRed, kRed, 0},
    {0, kGreen, 0, kGreen},
};

// A checkerboard of two colours that are neither black nor used in the sprite, so kept, covered
// and erased pixels can be told apart.
COLORREF Desktop(int x, int y) { return (x + y) % 2 ? kBlue : kYellow; }

class GdiMaskedDraw : public GdiTest, public ::testing::WithParamInterface<ScreenFormat> {
 protected:
  // The base SetUp comes first because it puts true colour back and resets the GDI. The test's
  // format has to be set after it and before the window, whose pixel format follows the screen.
  void SetUp() override {
    GdiTest::SetUp();
    setScreenFormat(GetParam());
    window_ = std::make_unique<TestSurface>(kSize, kSize, screenPixelFormat());
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) SetPixel(window_->dc(), x, y, Desktop(x, y));
    }
    paletteDevice_ = (GetDeviceCaps(window_->dc(), RASTERCAPS) & RC_PALETTE) != 0;
    LOGPALETTE description{0x300, 1, {{0, 0, 0, 0}}};
    palette_ = CreatePalette(&description);

    // Both bitmaps are modelled on the window DC. A new memory DC still holds a monochrome bitmap
    // and would yield monochrome ones.
    back_ = std::make_unique<MemoryBitmap>(
        window_->dc(), CreateCompatibleBitmap(window_->dc(), kSize, kSize));
    sheet_ = std::make_unique<MemoryBitmap>(window_->dc(),
                                            CreateCompatibleBitmap(window_->dc(), 4, 4));
    if (paletteDevice_) {
      for (HDC dc : {window_->dc(), back_->dc(), sheet_->dc()}) SelectPalette(dc, palette_, FALSE);
      RealizePalette(window_->dc());
    }
    RECT whole{0, 0, 4, 4};
    FillRect(sheet_->dc(), &whole, HBRUSH(GetStockObject(BLACK_BRUSH)));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The sheet is already black, so the transparent pixels, stored as 0, need no drawing.
        if (kSprite[y][x]) SetPixel(sheet_->dc(), x, y, kSprite[y][x]);
      }
    }
    BitBlt(back_->dc(), 0, 0, kSize, kSize, window_->dc(), 0, 0, SRCCOPY);
    // Counted last, so that it includes the fixture's own DCs, bitmaps and palette; Masked must
    // come back to exactly this.
    start_ = gdi::liveObjects();
  }

  // On a palette screen the three DCs still have the palette selected, so they are released before
  // it is deleted.
  void TearDown() override {
    sheet_.reset();
    back_.reset();
    window_.reset();
    DeleteObject(palette_);
    GdiTest::TearDown();
  }

  // The sequence with its temporary mask DC and bitmap, made and released each time.
  void Masked(int x, int y, bool draw) {
    HDC maskDc = CreateCompatibleDC(window_->dc());
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    HBITMAP oldMask = SelectObject(maskDc, mask);
    HPALETTE oldPalette;
    if (paletteDevice_) oldPalette = SelectPalette(maskDc, palette_, FALSE);
    // Copying colour to monochrome turns pixels of the source DC's background colour white and the
    // others black. With black set here, the mask is white where the sprite is transparent.
    SetBkColor(sheet_->dc(), kBlack);
    BitBlt(maskDc, 0, 0, 4, 4, sheet_->dc(), 0, 0, SRCCOPY);
    // The mask expands to black and white through the back buffer's default text and background
    // colours. White keeps the pixel beneath and black clears it.
    BitBlt(back_->dc(), x, y, 4, 4, maskDc, 0, 0, SRCAND);
    // XOR onto the cleared pixels gives the sprite's colour, and the sheet's black leaves the rest
    // alone. With the sprite at (2, 3), pixel (3, 3) goes from yellow to black to red, while (2,
    // 3) stays blue.
    if (draw) BitBlt(back_->dc(), x, y, 4, 4, sheet_->dc(), 0, 0, SRCINVERT);
    if (paletteDevice_) SelectPalette(maskDc, oldPalette, FALSE);
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
  }

  // The back buffer as it should be with the sprite at (x, y): over the desktop when drawn,
  // black where its pixels were when erased.
  static std::vector<COLORREF> Expected(int x, int y, bool drawn) {
    std::vector<COLORREF> out;
    for (int row = 0; row < kSize; ++row) {
      for (int column = 0; column < kSize; ++column) {
        int u = column - x;
        int v = row - y;
        // Pixels outside the sprite count as 0, just like transparent ones, and so show the
        // desktop.
        COLORREF sprite = (u >= 0 && u < 4 && v >= 0 && v < 4) ? kSprite[v][u] : 0;
        out.push_back(sprite ? (drawn ? sprite : kBlack) : Desktop(column, row));
      }
    }
    return out;
  }

  std::unique_ptr<TestSurface> window_;
  std::unique_ptr<MemoryBitmap> back_;
  std::unique_ptr<MemoryBitmap> sheet_;
  HPALETTE palette_;
  bool paletteDevice_ = false;
  gdi::LiveObjects start_;
};

TEST_P(GdiMaskedDraw, DrawShowsSpriteOverTheBackground) {
  Masked(2, 3, true);
  EXPECT_EQ(ReadColors(back_->dc(), kSize, kSize), Expected(2, 3, true));
  EXPECT_EQ(gdi::liveObjects(), start_);
}

TEST_P(GdiMaskedDraw, DrawingTwiceGivesTheSamePicture) {
  Masked(2, 3, true);
  // The SRCAND clears the first copy before the XOR. Without it the second XOR would cancel the
  // sprite to black.
  Masked(2, 3, true);
  EXPECT_EQ(ReadColors(back_->dc(), kSize, kSize), Expected(2, 3, true));
}

TEST_P(GdiMaskedDraw, EraseLeavesABlackSilhouette) {
  Masked(2, 3, true);
  Masked(2, 3, false);
  EXPECT_EQ(ReadColors(back_->dc(), kSize, kSize), Expected(2, 3, false));
  EXPECT_EQ(gdi::liveObjects(), start_);
}

TEST_P(GdiMaskedDraw, SpriteHangingOffTheCornerIsClipped) {
  // Sprite columns 1 to 3 land in columns 0 to 2, and its top two rows in rows 6 and 7.
  Masked(-1, 6, true);
  EXPECT_EQ(ReadColors(back_->dc(), kSize, kSize), Expected(-1, 6, true));
}

INSTANTIATE_TEST_SUITE_P(Screens, GdiMaskedDraw,
                         ::testing::Values(ScreenFormat::kTrueColor, ScreenFormat::kPalette8),
                         [](const auto& info) {
                           return info.param == ScreenFormat::kTrueColor ? "TrueColor"
                                                                         : "Palette8";
                         });

}  // namespace
