// The memo of colour-to-monochrome copies: a remembered mask is dropped by every kind of write
// into its source and is kept through writes elsewhere, a copy after the write shows the new
// pixels, and the memo keeps within its budget.
#include <functional>
#include <memory>
#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/mono_memo.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Serves two roles: the background colour that whitens pixels in the writes, and the value
// GetPixel gives for a set bit in a monochrome mask.
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The sheet, and the part of it that the tests cut.
constexpr int kSheetWidth = 32;
constexpr int kSheetHeight = 16;
// The left half of the sheet, 16 x 16 pixels. A write has to touch this half for the before and
// after masks to differ.
constexpr RECT kCut{0, 0, 16, 16};

class GdiMonoMemo : public GdiTest {
 protected:
  void SetUp() override {
    // The base set-up resets the GDI layer, so it has to run before any DC or bitmap is made here.
    GdiTest::SetUp();
    screen_ = std::make_unique<TestSurface>(kSheetWidth, kSheetHeight, PixelFormat::kXrgb32);
    sheet_ = std::make_unique<MemoryBitmap>(
        screen_->dc(), CreateCompatibleBitmap(screen_->dc(), kSheetWidth, kSheetHeight));
    Paint();
  }
  void TearDown() override {
    // The sheet goes first: its destructor still makes GDI calls on its DC and bitmap, which were
    // made from the screen's DC.
    sheet_.reset();
    screen_.reset();
    GdiTest::TearDown();
  }

  HDC sheet() const { return sheet_->dc(); }

  // A black sheet with a red square in the middle of the cut.
  void Paint() {
    RECT whole{0, 0, kSheetWidth, kSheetHeight};
    FillRect(sheet(), &whole, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Right and bottom are exclusive, so the square covers pixels 4 to 11 each way: 64 of the
    // cut's 256 pixels are red and the other 192 give a 1 in the mask.
    RECT square{4, 4, 12, 12};
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    FillRect(sheet(), &square, red);
    DeleteObject(red);
  }

  // Cuts the mask of `area` as masked drawing does, and reads it back: 1 for white.
  std::vector<int> Cut(const RECT& area = kCut) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    MemoryBitmap mask(screen_->dc(), CreateBitmap(width, height, 1, 1, nullptr));
    // In a colour-to-monochrome copy, source pixels equal to the source DC's background colour
    // become white and the rest black. Setting it on each call also undoes a background colour
    // left by an earlier write.
    SetBkColor(sheet(), kBlack);
    BitBlt(mask.dc(), 0, 0, width, height, sheet(), area.left, area.top, SRCCOPY);
    std::vector<int> bits;
    for (COLORREF color : ReadColors(mask.dc(), width, height)) bits.push_back(color == kWhite);
    return bits;
  }

  // What the mask must be: 1 where the sheet is black.
  std::vector<int> Plain(const RECT& area = kCut) {
    // Reads the sheet pixel by pixel, without a monochrome copy, so the expected bits do not
    // depend on the memo under test.
    std::vector<int> bits;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) bits.push_back(GetPixel(sheet(), x, y) == kBlack);
    }
    return bits;
  }

  std::unique_ptr<TestSurface> screen_;
  std::unique_ptr<MemoryBitmap> sheet_;
};

TEST_F(GdiMonoMemo, TheSecondCutIsRememberedAndServedWithTheSameBits) {
  const std::vector<int> plain = Plain();
  // The served count is compared with this starting value, so the test needs no assumption about
  // where the counter begins.
  const std::size_t served = gdi::monoMemoUse().served;
  EXPECT_EQ(Cut(), plain);
  EXPECT_EQ(gdi::monoMemoUse().conversions, 0u) << "a first conversion only marks the sheet";
  EXPECT_EQ(Cut(), plain);
  EXPECT_EQ(gdi::monoMemoUse().conversions, 1u);
  // The memo is counted at one byte per pixel: 16 x 16 gives 256 bytes.
  EXPECT_EQ(gdi::monoMemoUse().bytes, std::size_t(16 * 16));
  EXPECT_EQ(Cut(), plain);
  EXPECT_EQ(gdi::monoMemoUse().served, served + 1);
  // Another background colour is another conversion.
  SetBkColor(sheet(), RGB(200, 0, 0));
  // Done by hand because Cut() would set the background back to black. With red as background the
  // result flips: (5, 5) lies in the square and turns white, (0, 0) turns black.
  MemoryBitmap mask(screen_->dc(), CreateBitmap(16, 16, 1, 1, nullptr));
  BitBlt(mask.dc(), 0, 0, 16, 16, sheet(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mask.dc(), 5, 5), kWhite);
  EXPECT_EQ(GetPixel(mask.dc(), 0, 0), kBlack);
  EXPECT_EQ(gdi::monoMemoUse().served, served + 1);
}

TEST_F(GdiMonoMemo, EveryWriteIntoTheSourceDropsItsMemo) {
  // Each write turns some black pixels of the cut white.
  struct Case {
    const char* name;
    // Takes the sheet's DC and its bitmap; only the SetDIBits case needs the bitmap.
    std::function<void(HDC, HBITMAP)> write;
  };
  const std::vector<Case> cases = {
      {"BitBlt", [](HDC sheet, HBITMAP) {
         TestSurface white(4, 4, PixelFormat::kXrgb32, std::vector<std::uint32_t>(16, 0xFFFFFF));
         BitBlt(sheet, 0, 0, 4, 4, white.dc(), 0, 0, SRCCOPY);
       }},
      {"StretchBlt", [](HDC sheet, HBITMAP) {
         TestSurface white(2, 2, PixelFormat::kXrgb32, std::vector<std::uint32_t>(4, 0xFFFFFF));
         // The negative width mirrors the copy and extends it leftwards from column 3, so the
         // written area has to be worked out from a reversed rectangle.
         StretchBlt(sheet, 3, 0, -4, 4, white.dc(), 0, 0, 2, 2, SRCCOPY);
       }},
      {"PatBlt", [](HDC sheet, HBITMAP) { PatBlt(sheet, 0, 0, 3, 3, WHITENESS); }},
      {"FillRect", [](HDC sheet, HBITMAP) {
         RECT r{0, 0, 2, 16};
         FillRect(sheet, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
       }},
      {"FrameRect", [](HDC sheet, HBITMAP) {
         RECT r{0, 0, 16, 16};
         FrameRect(sheet, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
       }},
      {"SetPixel", [](HDC sheet, HBITMAP) { SetPixel(sheet, 1, 1, kWhite); }},
      {"LineTo", [](HDC sheet, HBITMAP) {
         HPEN old = SelectObject(sheet, HPEN(GetStockObject(WHITE_PEN)));
         MoveTo(sheet, 0, 2);
         // LineTo leaves out its end point, so ending at 16 paints columns 0 to 15, the full width
         // of the cut.
         LineTo(sheet, 16, 2);
         SelectObject(sheet, old);
       }},
      {"TextOut", [](HDC sheet, HBITMAP) {
         // The glyph itself is drawn in the text colour; it is the opaque white cell behind it
         // that turns black pixels white.
         SetBkMode(sheet, OPAQUE);
         SetBkColor(sheet, kWhite);
         TextOut(sheet, 0, 0, "W", 1);
       }},
      {"SetDIBits", [](HDC sheet, HBITMAP bitmap) {
         // One bottom-up 24-bit scan of white, 32 pixels wide: the sheet's last row.
         BITMAPINFO info{};
         info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         info.bmiHeader.biWidth = kSheetWidth;
         info.bmiHeader.biHeight = kSheetHeight;
         info.bmiHeader.biPlanes = 1;
         info.bmiHeader.biBitCount = 24;
         // A row is 32 x 3 = 96 bytes, already a multiple of four, so the scan needs no padding.
         const std::vector<BYTE> scan(kSheetWidth * 3, 0xFF);
         SetDIBits(sheet, bitmap, 1, 1, scan.data(), &info, DIB_RGB_COLORS);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Repainting restores the black sheet and, being a write itself, drops the memo left by the
    // previous case. The next two cuts then mark the sheet and remember its mask.
    Paint();
    Cut();
    const std::vector<int> before = Cut();
    // Without a remembered mask here, the zero counts after the write would prove nothing.
    ASSERT_EQ(gdi::monoMemoUse().conversions, 1u);
    c.write(sheet(), sheet_->bitmap());
    EXPECT_EQ(gdi::monoMemoUse().conversions, 0u);
    EXPECT_EQ(gdi::monoMemoUse().bytes, 0u);
    const std::vector<int> after = Plain();
    EXPECT_NE(after, before) << "the write must reach the cut";
    // Cut twice, so that both the fresh conversion and the repeat after it are checked against the
    // new pixels.
    EXPECT_EQ(Cut(), after);
    EXPECT_EQ(Cut(), after);
  }
}

TEST_F(GdiMonoMemo, MaskedDrawingWithTheMaskKeepsTheSheetsMemo) {
  MemoryBitmap back(screen_->dc(), CreateCompatibleBitmap(screen_->dc(), 64, 64));
  // Two cuts are needed before the mask is remembered; they also leave the sheet's background
  // black, which the direct copies in the loop rely on.
  Cut();
  Cut();
  const std::size_t served = gdi::monoMemoUse().served;
  for (int i = 0; i < 3; ++i) {
    MemoryBitmap mask(screen_->dc(), CreateBitmap(16, 16, 1, 1, nullptr));
    BitBlt(mask.dc(), 0, 0, 16, 16, sheet(), 0, 0, SRCCOPY);
    // The white mask bits keep the backdrop and the black ones clear the square; the XOR that
    // follows then puts the red into the cleared pixels. The sheet is only read.
    BitBlt(back.dc(), i, i, 16, 16, mask.dc(), 0, 0, SRCAND);
    BitBlt(back.dc(), i, i, 16, 16, sheet(), 0, 0, SRCINVERT);
    // The sheet's own DC drawing nothing into it changes nothing either.
    BitBlt(screen_->dc(), 0, 0, 16, 16, sheet(), 0, 0, SRCCOPY);
  }
  EXPECT_EQ(gdi::monoMemoUse().served, served + 3);
  EXPECT_EQ(gdi::monoMemoUse().conversions, 1u);
}

TEST_F(GdiMonoMemo, StaysWithinItsBudgetAndGoesWithItsSurface) {
  // A sheet whose distinct 256 x 256 cuts add up to twice the budget.
  constexpr int kSide = 256;
  // Each cut takes 65536 bytes at a byte per pixel, so this many cuts need about twice the budget.
  const int count = int(2 * gdi::kMonoMemoBudget / (kSide * kSide));
  const int columns = 16;
  // Rounds up: 20 cuts in 16 columns would take 2 rows.
  const int rows = (count + columns - 1) / columns;
  {
    // Cuts start 16 pixels apart and overlap; the extra side leaves room for the last one, which
    // starts at x = 240 and ends at 496 of 512. The enclosing block ends this bitmap's life before
    // the final checks.
    MemoryBitmap big(screen_->dc(), CreateCompatibleBitmap(screen_->dc(), columns * 16 + kSide,
                                                           rows * 16 + kSide));
    // Scatters non-black pixels before any cut, since a later write would drop the memo. Two
    // values of i share a pixel only if they differ by a multiple of 97 x 89 = 8633.
    for (int i = 0; i < columns * rows; i += 3) SetPixel(big.dc(), i % 97, i % 89, RGB(1, 2, 3));
    // The second pass asks for the same cuts again, so the masks are also checked once the budget
    // has come under pressure.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < count; ++i) {
        const int x = (i % columns) * 16;
        const int y = (i / columns) * 16;
        MemoryBitmap mask(screen_->dc(), CreateBitmap(kSide, kSide, 1, 1, nullptr));
        SetBkColor(big.dc(), kBlack);
        BitBlt(mask.dc(), 0, 0, kSide, kSide, big.dc(), x, y, SRCCOPY);
        if (i % 37 == 0) {
          SCOPED_TRACE(testing::Message() << "cut " << i << " of pass " << pass);
          // Samples the diagonal from 0 to 255 in steps of 17, 16 points including both corners,
          // to keep the pixel reads few.
          for (int probe = 0; probe < kSide; probe += 17) {
            EXPECT_EQ(GetPixel(mask.dc(), probe, probe) == kWhite,
                      GetPixel(big.dc(), x + probe, y + probe) == kBlack);
          }
        }
      }
    }
    // The lower bound shows that masks really are being held; an empty memo would pass the upper
    // bound alone.
    EXPECT_GT(gdi::monoMemoUse().bytes, gdi::kMonoMemoBudget / 2);
    EXPECT_LE(gdi::monoMemoUse().bytes, gdi::kMonoMemoBudget);
  }
  EXPECT_EQ(gdi::monoMemoUse().bytes, 0u) << "deleting the bitmap frees its memo";
  // The fixture's own sheet was painted but never cut, so it adds nothing to these counts.
  EXPECT_EQ(gdi::monoMemoUse().conversions, 0u);
}

}  // namespace
