// Records that GDI reuses for the next DC or bitmap: what a deleted mask or memory DC held
// never shows through in the next one, the deleted handles stay stale, and the live counts
// come back.
#include <vector>

#include "gdi_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// What SetBkColor answers for a stale DC.
constexpr COLORREF kColorFailed = 0x80000000;

class GdiRecordReuse : public GdiTest {};

TEST_F(GdiRecordReuse, ANewMonochromeBitmapIsBlackWhateverTheDeletedOneHeld) {
  // Taken before the DC exists, so the comparison at the end covers the DC and every bitmap made
  // here.
  const gdi::LiveObjects start = gdi::liveObjects();
  HDC dc = CreateCompatibleDC(HDC());
  HBITMAP first = CreateBitmap(8, 8, 1, 1, nullptr);
  HBITMAP stock = SelectObject(dc, first);
  // Whitens all 64 pixels, so anything carried into the next bitmap would stand out against the
  // black expected there.
  PatBlt(dc, 0, 0, 8, 8, WHITENESS);
  SelectObject(dc, stock);
  ASSERT_TRUE(DeleteObject(first));

  struct Case {
    int width;
    int height;
  };
  // The same size as the deleted bitmap, then a smaller one, then a larger one; each round follows
  // a deleted bitmap left wholly white.
  for (Case c : {Case{8, 8}, Case{4, 6}, Case{20, 12}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    HBITMAP next = CreateBitmap(c.width, c.height, 1, 1, nullptr);
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    BITMAP info{};
    ASSERT_EQ(GetObject(next, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, c.width);
    EXPECT_EQ(info.bmHeight, c.height);
    EXPECT_EQ(info.bmBitsPixel, 1);
    SelectObject(dc, next);
    EXPECT_EQ(ReadColors(dc, c.width, c.height),
              std::vector<COLORREF>(std::size_t(c.width * c.height), kBlack));
    // Column c.width is the first one outside: at 4 x 6, column 4 would still be readable if the
    // width of 8 had survived.
    EXPECT_EQ(GetPixel(dc, c.width, 0), CLR_INVALID) << "the old bitmap's size is gone";
    PatBlt(dc, 0, 0, c.width, c.height, WHITENESS);
    SelectObject(dc, stock);
    ASSERT_TRUE(DeleteObject(next));
  }
  // A bitmap made from bits over a reused record holds exactly those bits.
  const BYTE rows[4] = {0xA0, 0, 0x50, 0};
  // Each row takes two bytes, its leftmost pixel in the top bit: 0xA0 is 1010, giving white,
  // black, white, black, and 0x50 is 0101, the reverse.
  HBITMAP fromBits = CreateBitmap(4, 2, 1, 1, rows);
  SelectObject(dc, fromBits);
  EXPECT_EQ(ReadColors(dc, 4, 2), (std::vector<COLORREF>{kWhite, kBlack, kWhite, kBlack, kBlack,
                                                         kWhite, kBlack, kWhite}));
  SelectObject(dc, stock);
  DeleteObject(fromBits);

  EXPECT_EQ(GetObject(first, 0, nullptr), 0) << "a deleted bitmap's handle stays stale";
  EXPECT_FALSE(DeleteObject(first));
  EXPECT_FALSE(SelectObject(dc, first));
  DeleteDC(dc);
  EXPECT_EQ(gdi::liveObjects(), start);
}

TEST_F(GdiRecordReuse, ANewMemoryDcStartsAnewAfterAChangedOneWasDeleted) {
  TestSurface screen(16, 16, PixelFormat::kXrgb32);
  // Counted once the surface exists, because it outlives the comparison at the end.
  const gdi::LiveObjects start = gdi::liveObjects();
  HDC old = CreateCompatibleDC(screen.dc());
  SetBkColor(old, RGB(1, 2, 3));
  SetTextColor(old, RGB(4, 5, 6));
  SetBkMode(old, TRANSPARENT);
  SelectObject(old, HBRUSH(GetStockObject(BLACK_BRUSH)));
  HBITMAP bitmap = CreateCompatibleBitmap(screen.dc(), 16, 16);
  HBITMAP stock = SelectObject(old, bitmap);
  // Leaves out both (0, 0) and (15, 15), the pixels sampled after the fill below, so an inherited
  // clip region would show there.
  IntersectClipRect(old, 2, 2, 4, 4);
  // Only the bitmap is taken out, to be used again with the next DC; the colours, mode, brush and
  // clip region stay changed when the DC is deleted.
  SelectObject(old, stock);
  ASSERT_TRUE(DeleteDC(old));

  HDC fresh = CreateCompatibleDC(screen.dc());
  EXPECT_EQ(GetBkColor(fresh), kWhite);
  EXPECT_EQ(GetTextColor(fresh), kBlack);
  EXPECT_EQ(GetBkMode(fresh), OPAQUE);
  // The stock bitmap, unclipped.
  EXPECT_EQ(GetPixel(fresh, 0, 0), kBlack);
  // The stock bitmap is a single pixel, so x = 1 is already outside; a leftover 16 x 16 selection
  // would give a colour.
  EXPECT_EQ(GetPixel(fresh, 1, 0), CLR_INVALID);
  SelectObject(fresh, bitmap);
  RECT whole{0, 0, 16, 16};
  FillRect(fresh, &whole, HBRUSH(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetPixel(fresh, 0, 0), kWhite) << "white brush and no clip region";
  EXPECT_EQ(GetPixel(fresh, 15, 15), kWhite);

  EXPECT_NE(fresh, old);
  EXPECT_EQ(SetBkColor(old, kBlack), kColorFailed) << "a deleted DC's handle stays stale";
  EXPECT_FALSE(DeleteDC(old));
  SelectObject(fresh, stock);
  DeleteObject(bitmap);
  DeleteDC(fresh);
  EXPECT_EQ(gdi::liveObjects(), start);
}

}  // namespace
