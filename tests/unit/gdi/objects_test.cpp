// Device contexts and objects: what a memory DC starts with, the selection rules, deletion
// refused for stock and selected objects, stale and wrong-kind handles failing quietly, and
// live counts that come back to the start.
#include <vector>

#include "gdi_fixture.h"

namespace {

// The struct starts zeroed, so the size checks never compare stray memory if GetObject writes
// nothing.
BITMAP Describe(HBITMAP bitmap) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  return info;
}

class GdiObjects : public GdiTest {};

TEST_F(GdiObjects, MemoryDcStartsWithTheStockMonochromeBitmap) {
  // A null HDC stands for the screen as the model.
  HDC first = CreateCompatibleDC(HDC());
  HDC second = CreateCompatibleDC(first);
  HBITMAP own = CreateBitmap(2, 2, 1, 1, nullptr);
  HBITMAP stock = SelectObject(first, own);
  BITMAP info = Describe(stock);
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  EXPECT_FALSE(DeleteObject(stock));
  // Every memory DC shares the one stock bitmap, and it may go back into any of them.
  EXPECT_EQ(SelectObject(second, stock), stock);
  // Selecting returns what the DC held before, here the test's own bitmap, which is thereby free
  // to be deleted.
  EXPECT_EQ(SelectObject(first, stock), own);
  EXPECT_TRUE(DeleteObject(own));
  DeleteDC(first);
  DeleteDC(second);
}

TEST_F(GdiObjects, CompatibleBitmapFormats) {
  TestSurface window(2, 2, PixelFormat::kXrgb32);
  HBITMAP colour = CreateCompatibleBitmap(window.dc(), 3, 2);
  EXPECT_EQ(Describe(colour).bmBitsPixel, 32);
  // Three pixels of 4 bytes make 12.
  EXPECT_EQ(Describe(colour).bmWidthBytes, 12);
  // A memory DC still holding its monochrome stock bitmap makes monochrome bitmaps.
  HDC memory = CreateCompatibleDC(window.dc());
  HBITMAP mono = CreateCompatibleBitmap(memory, 17, 2);
  EXPECT_EQ(Describe(mono).bmBitsPixel, 1);
  // 17 pixels need 3 bytes, and rows are rounded up to 16-bit words, so 4.
  EXPECT_EQ(Describe(mono).bmWidthBytes, 4);
  // A bitmap made from a memory DC follows the one selected there. With the colour bitmap in place
  // the same DC now yields 32 bits per pixel.
  HBITMAP old = SelectObject(memory, colour);
  HBITMAP colourToo = CreateCompatibleBitmap(memory, 1, 1);
  EXPECT_EQ(Describe(colourToo).bmBitsPixel, 32);
  SelectObject(memory, old);

  // The format must change before the next window is made, since screenPixelFormat() follows it.
  // The first window keeps its 32 bits.
  setScreenFormat(ScreenFormat::kPalette8);
  TestSurface paletteWindow(2, 2, screenPixelFormat());
  HBITMAP indexed = CreateCompatibleBitmap(paletteWindow.dc(), 3, 1);
  EXPECT_EQ(Describe(indexed).bmBitsPixel, 8);
  EXPECT_EQ(Describe(indexed).bmWidthBytes, 4);

  // An empty, a negative and a huge size are refused with a null handle. The last would need 32767
  // * 32767 * 4 bytes, nearly 4 GiB.
  EXPECT_FALSE(CreateCompatibleBitmap(window.dc(), 0, 4));
  EXPECT_FALSE(CreateCompatibleBitmap(window.dc(), 4, -1));
  EXPECT_FALSE(CreateCompatibleBitmap(window.dc(), 32767, 32767));
  for (HBITMAP bitmap : {colour, mono, colourToo, indexed}) EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(memory);
}

TEST_F(GdiObjects, CreateBitmapReadsWordAlignedRows) {
  // 3 × 2 monochrome: each row padded to 16 bits, high bit first, 1 is white.
  const BYTE bits[] = {0b10100000, 0xFF, 0b01000000, 0x00};
  // The top three bits of each row count: 101 reads white, black, white, and 010 the reverse. The
  // 0xFF is padding and must not show. The helper selects the bitmap and deletes it at the end of
  // the test.
  MemoryBitmap bitmap(HDC(), CreateBitmap(3, 2, 1, 1, bits));
  EXPECT_EQ(ReadColors(bitmap.dc(), 3, 2),
            (std::vector<COLORREF>{RGB(255, 255, 255), 0, RGB(255, 255, 255), 0,
                                   RGB(255, 255, 255), 0}));
  // 8 bits per pixel: rows padded to 16 bits too.
  const BYTE indices[] = {1, 2, 3, 0, 4, 5, 6, 0};
  HBITMAP indexed = CreateBitmap(3, 2, 1, 8, indices);
  HDC dc = CreateCompatibleDC(HDC());
  HBITMAP old = SelectObject(dc, indexed);
  // Row 1 starts at byte 4, after one byte of padding, so its first pixel is index 4. Rows packed
  // without padding would read the 0 at byte 3.
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 128));  // system entry 4
  SelectObject(dc, old);
  DeleteObject(indexed);
  DeleteDC(dc);

  // Two planes, 4 bits per pixel and a width of 0 are each refused.
  EXPECT_FALSE(CreateBitmap(2, 2, 2, 1, nullptr));
  EXPECT_FALSE(CreateBitmap(2, 2, 1, 4, nullptr));
  EXPECT_FALSE(CreateBitmap(0, 2, 1, 1, nullptr));
}

TEST_F(GdiObjects, BitmapLivesInOneMemoryDcAtATime) {
  TestSurface window(2, 2, PixelFormat::kXrgb32);
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc(), 2, 2);
  HDC first = CreateCompatibleDC(window.dc());
  HDC second = CreateCompatibleDC(window.dc());
  HBITMAP firstOld = SelectObject(first, bitmap);
  EXPECT_TRUE(firstOld);
  // The bitmap is still held by the first DC, so the second may not take it. A window DC draws on
  // its surface and accepts no bitmap at all.
  EXPECT_FALSE(SelectObject(second, bitmap));
  EXPECT_FALSE(SelectObject(window.dc(), bitmap));
  // The refused selections changed nothing: the first DC still draws into the bitmap.
  SetPixel(first, 1, 1, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(first, 1, 1), RGB(1, 2, 3));
  // The second DC still holds the 1 × 1 stock bitmap, so (1, 1) lies outside it.
  EXPECT_EQ(GetPixel(second, 1, 1), CLR_INVALID);
  EXPECT_FALSE(DeleteObject(bitmap));
  // Deleting the DC lets go of the bitmap.
  DeleteDC(first);
  // The selection now succeeds and returns the stock bitmap, the same handle the first DC gave
  // back.
  EXPECT_EQ(SelectObject(second, bitmap), firstOld);
  SelectObject(second, firstOld);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(second);
}

TEST_F(GdiObjects, ABitmapSelectedOutOfItsDcGoesIntoAnother) {
  TestSurface window(2, 2, PixelFormat::kXrgb32);
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc(), 2, 2);
  HBITMAP other = CreateCompatibleBitmap(window.dc(), 2, 2);
  HDC first = CreateCompatibleDC(window.dc());
  HDC second = CreateCompatibleDC(window.dc());
  const HBITMAP stock = SelectObject(first, bitmap);
  // Marks the bitmap, so that the second DC can be seen to draw into this one and not a fresh one.
  SetPixel(first, 0, 0, RGB(1, 2, 3));
  // Out of the first DC by putting back what it held, and again by selecting another bitmap.
  for (HBITMAP replacement : {stock, other}) {
    SCOPED_TRACE(replacement == stock ? "the old bitmap back" : "another bitmap");
    ASSERT_EQ(SelectObject(first, replacement), bitmap);
    EXPECT_EQ(SelectObject(second, bitmap), stock);
    EXPECT_EQ(GetPixel(second, 0, 0), RGB(1, 2, 3)) << "the second DC draws into it";
    // The second DC must let go before the first can take the bitmap back. That last step returns
    // the replacement and restores the starting state for the next round.
    EXPECT_EQ(SelectObject(second, stock), bitmap);
    EXPECT_EQ(SelectObject(first, bitmap), replacement);
  }
  SelectObject(first, stock);
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(other));
  DeleteDC(first);
  DeleteDC(second);
}

TEST_F(GdiObjects, BrushesAndColours) {
  TestSurface window(2, 1, PixelFormat::kXrgb32);
  // A DC starts with black text on white, and the setters return the colour they replace.
  EXPECT_EQ(GetBkColor(window.dc()), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(window.dc()), RGB(0, 0, 0));
  EXPECT_EQ(SetBkColor(window.dc(), RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(SetTextColor(window.dc(), RGB(4, 5, 6)), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(window.dc()), RGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(window.dc()), RGB(4, 5, 6));

  HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  EXPECT_EQ(SelectObject(window.dc(), brush), HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_FALSE(DeleteObject(brush));
  // Putting the white brush back makes the brush deletable. FillRect below takes it by handle and
  // does not need it selected.
  SelectObject(window.dc(), HBRUSH(GetStockObject(WHITE_BRUSH)));
  RECT all{0, 0, 2, 1};
  struct Fill {
    int stock;
    std::uint32_t expected;
  };
  // The order matters: the null brush paints nothing, so its round must still find the gray of the
  // round before.
  for (Fill fill : {Fill{BLACK_BRUSH, 0}, Fill{GRAY_BRUSH, 0x808080}, Fill{NULL_BRUSH, 0x808080},
                    Fill{WHITE_BRUSH, 0xFFFFFF}, Fill{DKGRAY_BRUSH, 0x404040},
                    Fill{LTGRAY_BRUSH, 0xC0C0C0}}) {
    FillRect(window.dc(), &all, HBRUSH(GetStockObject(fill.stock)));
    EXPECT_EQ(window.surface().pixel(1, 0), fill.expected) << fill.stock;
  }
  FillRect(window.dc(), &all, brush);
  // RGB(9, 8, 7) keeps red in the low byte, whereas the surface keeps it in the high one of its
  // three, giving 0x090807.
  EXPECT_EQ(window.surface().pixel(0, 0), 0x090807u);
  EXPECT_TRUE(DeleteObject(brush));

  // Monochrome takes the nearer of black and white.
  MemoryBitmap mono(HDC(), CreateBitmap(2, 1, 1, 1, nullptr));
  // Light gray is 192 per channel and nearer to white; dark gray is 64 and nearer to black.
  FillRect(mono.dc(), &all, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  EXPECT_EQ(GetPixel(mono.dc(), 0, 0), RGB(255, 255, 255));
  FillRect(mono.dc(), &all, HBRUSH(GetStockObject(DKGRAY_BRUSH)));
  EXPECT_EQ(GetPixel(mono.dc(), 0, 0), RGB(0, 0, 0));
}

TEST_F(GdiObjects, StockObjects) {
  // Stock objects of different kinds behave alike: deleting one is refused, and asking again gives
  // the same handle.
  for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, SYSTEM_FONT, DEFAULT_PALETTE,
                    SYSTEM_FIXED_FONT}) {
    HGDIOBJ object = GetStockObject(index);
    EXPECT_TRUE(object) << index;
    EXPECT_FALSE(DeleteObject(object)) << index;
    EXPECT_EQ(GetStockObject(index), object);
  }
  // 9 lies between NULL_PEN at 8 and OEM_FIXED_FONT at 10 and names no object; -1 and 17 fall
  // outside the range.
  EXPECT_FALSE(GetStockObject(9));
  EXPECT_FALSE(GetStockObject(-1));
  EXPECT_FALSE(GetStockObject(17));
  HDC dc = CreateCompatibleDC(HDC());
  // The handles returned show what a new DC holds: the black pen, the System font and, below, the
  // white brush.
  EXPECT_EQ(SelectObject(dc, HPEN(GetStockObject(NULL_PEN))), HPEN(GetStockObject(BLACK_PEN)));
  EXPECT_EQ(SelectObject(dc, HFONT(GetStockObject(ANSI_VAR_FONT))),
            HFONT(GetStockObject(SYSTEM_FONT)));
  // The generic form picks the kind from the object; palettes need SelectPalette.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(SelectObject(dc, GetStockObject(DEFAULT_PALETTE)));
  DeleteDC(dc);
}

TEST_F(GdiObjects, DeviceCapsFollowTheScreen) {
  // The screen size is global and the fixture does not restore it, so the test puts 640 × 480 back
  // at its end.
  setScreenSize(1920, 1080);
  HDC dc = CreateCompatibleDC(HDC());
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1080);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  // A true-colour screen has more colours than the value is meant to count and reports -1. An
  // index that is not known gives 0.
  EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), -1);
  EXPECT_EQ(GetDeviceCaps(dc, 9999), 0);
  DeleteDC(dc);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
  setScreenSize(640, 480);
}

TEST_F(GdiObjects, StaleHandlesFailQuietly) {
  TestSurface window(2, 2, PixelFormat::kXrgb32);
  HDC dc = CreateCompatibleDC(window.dc());
  HBITMAP bitmap = CreateCompatibleBitmap(window.dc(), 2, 2);
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(DeleteObject(bitmap));

  // The brush and the window stay valid here, so the failures that follow come from the stale DC
  // alone.
  RECT rect{0, 0, 2, 2};
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_FALSE(CreateCompatibleDC(dc));
  EXPECT_FALSE(CreateCompatibleBitmap(dc, 2, 2));
  EXPECT_FALSE(SelectObject(dc, brush));
  EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, window.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(window.dc(), 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(FillRect(dc, &rect, brush), 0);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  // The failure value has its high bit set, so it cannot be mistaken for a previous colour such as
  // black, which is 0.
  EXPECT_EQ(SetBkColor(dc, 0), 0x80000000u);
  EXPECT_EQ(RealizePalette(dc), 0u);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);

  // With a live DC the stale bitmap becomes the one reason for refusal.
  HDC live = CreateCompatibleDC(window.dc());
  EXPECT_FALSE(SelectObject(live, bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(GetObject(bitmap, sizeof(BITMAP), nullptr), 0);
  BITMAPINFO info{};
  const BYTE bits[4] = {};
  EXPECT_EQ(SetDIBits(live, bitmap, 0, 1, bits, &info, DIB_RGB_COLORS), 0);
  // A handle of another kind is no bitmap, and a window DC is no memory DC.
  EXPECT_FALSE(SelectObject(live, HBITMAP(brush)));
  EXPECT_FALSE(DeleteObject(HBITMAP(brush)));
  // The two kinds of DC have separate ways out: DeleteDC refuses a window DC, and releaseWindowDc
  // refuses a memory DC.
  EXPECT_FALSE(DeleteDC(window.dc()));
  EXPECT_FALSE(releaseWindowDc(live));
  EXPECT_EQ(FillRect(live, &rect, HBRUSH(bitmap)), 0);
  DeleteDC(live);
  DeleteObject(brush);
}

TEST_F(GdiObjects, LiveCountsComeBackAfterCycles) {
  const gdi::LiveObjects start = gdi::liveObjects();
  TestSurface window(4, 4, PixelFormat::kXrgb32);
  for (int cycle = 0; cycle < 100; ++cycle) {
    HDC dc = CreateCompatibleDC(window.dc());
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    HBITMAP old = SelectObject(dc, mask);
    HBRUSH brush = CreateSolidBrush(RGB(cycle, 0, 0));
    LOGPALETTE description{0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE palette = CreatePalette(&description);
    HPALETTE oldPalette = SelectPalette(dc, palette, FALSE);
    BitBlt(dc, 0, 0, 4, 4, window.dc(), 0, 0, SRCCOPY);
    // The old palette and bitmap go back before the deletions, which would otherwise be refused
    // and leave a growing count. The return values are not checked here; the count after the loop
    // is what tells.
    SelectPalette(dc, oldPalette, FALSE);
    SelectObject(dc, old);
    DeleteObject(palette);
    DeleteObject(brush);
    DeleteObject(mask);
    DeleteDC(dc);
  }
  // The window was made after the first count, so its DC is the one difference expected after 100
  // rounds.
  gdi::LiveObjects withWindow = start;
  withWindow.deviceContexts += 1;
  EXPECT_EQ(gdi::liveObjects(), withWindow);

  // A leak shows in its kind's count, and the reset clears it.
  CreateSolidBrush(0);
  // Both handles are dropped, so one brush and one DC stay live.
  CreateCompatibleDC(HDC());
  gdi::LiveObjects leaked = withWindow;
  leaked.brushes += 1;
  leaked.deviceContexts += 1;
  EXPECT_EQ(gdi::liveObjects(), leaked);
  // The reset takes the window's DC out of the count too, although the window is still in scope.
  gdi::reset();
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
}

TEST_F(GdiObjects, AFullHandleTableRefusesNewDcsQuietlyAndWrapsAround) {
  TestSurface window(4, 4, PixelFormat::kXrgb32);
  std::vector<HDC> dcs;
  // Creates DCs until a null handle says the table is full. The handles are kept because they are
  // needed to free the table again.
  for (HDC dc = CreateCompatibleDC(window.dc()); dc; dc = CreateCompatibleDC(window.dc())) {
    dcs.push_back(dc);
  }
  EXPECT_GT(dcs.size(), 60000u);
  // The refused DC gave its stock objects back: a bitmap still selects and deletes normally.
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 1, nullptr);
  HBITMAP old = SelectObject(dcs.front(), bitmap);
  EXPECT_TRUE(old);
  // The bitmap has to leave the DC before it can be deleted.
  SelectObject(dcs.front(), old);
  EXPECT_TRUE(DeleteObject(bitmap));
  for (HDC dc : dcs) ASSERT_TRUE(DeleteDC(dc));
  // Every value has been handed out once; new ones start again from the freed ones.
  for (int i = 0; i < 70000; ++i) ASSERT_TRUE(DeleteDC(CreateCompatibleDC(window.dc())));
  // The 70000 rounds above are more than 16 bits can number, so freed values must have been
  // reused, and none of those DCs may remain.
  EXPECT_EQ(gdi::liveObjects().deviceContexts, 1u) << "only the window's DC";
}

}  // namespace
