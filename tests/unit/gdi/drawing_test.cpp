// The drawing primitives beside text: pens with MoveTo, LineTo and Rectangle, PatBlt,
// FrameRect and DrawFocusRect, on small surfaces whose every pixel is checked.
#include "text_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// Device values read 0x00RRGGBB, while RGB() puts red in the low byte. The pen made with RGB(255,
// 0, 0) must therefore read back as R; an unconverted value would show up as B.
constexpr std::uint32_t K = 0x00ABCDEF;  // a pixel the drawing must not touch
constexpr std::uint32_t R = 0x00FF0000;  // the pen
constexpr std::uint32_t G = 0x0000FF00;  // the brush
constexpr std::uint32_t B = 0x000000FF;  // the background colour

class GdiDrawing : public GdiTest {};

TEST_F(GdiDrawing, LinesDrawUpToTheirEnd) {
  struct Case {
    const char* name;
    int style;
    int mode;
    int x0, y0, x1, y1;
    Pixels expected;  // 10 × 3
  };
  // Lines leave out their end point, so 1 to 5 paints columns 1 to 4 and the backwards line paints
  // 5 down to 2. In the shallow case y is x / 4 rounded with halves going up: x = 2 gives 0.5 and
  // lands in row 1, x = 6 gives 1.5 and lands in row 2. The dots run three pixels on and three off
  // from the start of the line.
  const Case cases[] = {
      {"horizontal", PS_SOLID, OPAQUE, 1, 1, 5, 1,
       {K, K, K, K, K, K, K, K, K, K,  //
        K, R, R, R, R, K, K, K, K, K,  //
        K, K, K, K, K, K, K, K, K, K}},
      {"backwards", PS_SOLID, OPAQUE, 5, 1, 1, 1,
       {K, K, K, K, K, K, K, K, K, K,  //
        K, K, R, R, R, R, K, K, K, K,  //
        K, K, K, K, K, K, K, K, K, K}},
      {"diagonal", PS_SOLID, OPAQUE, 0, 0, 3, 3,
       {R, K, K, K, K, K, K, K, K, K,  //
        K, R, K, K, K, K, K, K, K, K,  //
        K, K, R, K, K, K, K, K, K, K}},
      {"shallow", PS_SOLID, OPAQUE, 0, 0, 8, 2,
       {R, R, K, K, K, K, K, K, K, K,  //
        K, K, R, R, R, R, K, K, K, K,  //
        K, K, K, K, K, K, R, R, K, K}},
      {"dotted, gaps in the background colour", PS_DOT, OPAQUE, 0, 1, 10, 1,
       {K, K, K, K, K, K, K, K, K, K,  //
        R, R, R, B, B, B, R, R, R, B,  //
        K, K, K, K, K, K, K, K, K, K}},
      {"dotted, transparent gaps", PS_DOT, TRANSPARENT, 0, 1, 10, 1,
       {K, K, K, K, K, K, K, K, K, K,  //
        R, R, R, K, K, K, R, R, R, K,  //
        K, K, K, K, K, K, K, K, K, K}},
      {"null pen", PS_NULL, OPAQUE, 0, 1, 10, 1, Pixels(30, K)},
      {"off the surface", PS_SOLID, OPAQUE, -3, 2, 3, 2,
       {K, K, K, K, K, K, K, K, K, K,  //
        K, K, K, K, K, K, K, K, K, K,  //
        R, R, R, K, K, K, K, K, K, K}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface surface(10, 3, PixelFormat::kXrgb32, Pixels(30, K));
    HPEN pen = CreatePen(c.style, 1, RGB(255, 0, 0));
    ASSERT_TRUE(pen);
    HPEN old = SelectObject(surface.dc(), pen);
    SetBkColor(surface.dc(), RGB(0, 0, 255));
    SetBkMode(surface.dc(), c.mode);
    MoveTo(surface.dc(), c.x0, c.y0);
    // LineTo reports success even when the null pen paints nothing or part of the line is clipped.
    EXPECT_TRUE(LineTo(surface.dc(), c.x1, c.y1));
    EXPECT_EQ(surface.pixels(), c.expected);
    // The end is the new position.
    EXPECT_EQ(MoveTo(surface.dc(), 0, 0), DWORD(WORD(c.x1)) | DWORD(WORD(c.y1)) << 16);
    // The pen has to leave the DC first, because a selected object refuses deletion.
    SelectObject(surface.dc(), old);
    EXPECT_TRUE(DeleteObject(pen));
  }
  // The surface of each round has gone out of scope with its window DC, so the counts are back to
  // zero here.
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
  EXPECT_FALSE(CreatePen(42, 1, 0));
}

TEST_F(GdiDrawing, RectangleIsOutlinedByThePenAndFilledByTheBrush) {
  TestSurface surface(6, 5, PixelFormat::kXrgb32, Pixels(30, K));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HPEN oldPen = SelectObject(surface.dc(), pen);
  HBRUSH oldBrush = SelectObject(surface.dc(), brush);
  // The right and bottom edges are exclusive: (1, 0, 5, 4) covers columns 1 to 4 and rows 0 to 3.
  // The pen takes the outermost pixels, which leaves the brush columns 2 and 3 of rows 1 and 2.
  EXPECT_TRUE(Rectangle(surface.dc(), 1, 0, 5, 4));
  EXPECT_EQ(surface.pixels(), (Pixels{K, R, R, R, R, K,  //
                                      K, R, G, G, R, K,  //
                                      K, R, G, G, R, K,  //
                                      K, R, R, R, R, K,  //
                                      K, K, K, K, K, K}));
  // Without a pen the filled shape is a pixel smaller on the right and at the bottom.
  SelectObject(surface.dc(), HPEN(GetStockObject(NULL_PEN)));
  // Drawn over the first result, so row 0 keeps its red. The box would reach column 5 and row 4
  // with a pen; without one the fill stops at column 4 and row 3.
  EXPECT_TRUE(Rectangle(surface.dc(), 0, 1, 6, 5));
  EXPECT_EQ(surface.pixels(), (Pixels{K, R, R, R, R, K,  //
                                      G, G, G, G, G, K,  //
                                      G, G, G, G, G, K,  //
                                      G, G, G, G, G, K,  //
                                      K, K, K, K, K, K}));
  // The null pen has already replaced the red one, but the green brush is still selected and could
  // not be deleted before the old brush returns.
  SelectObject(surface.dc(), oldPen);
  SelectObject(surface.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  // The one DC left is the window DC of the surface, which lives until the end of the test.
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{.deviceContexts = 1});
}

TEST_F(GdiDrawing, PatBltOperations) {
  constexpr std::uint32_t D = 0x00123456;
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t expected;
  };
  // The expected values combine D with the brush bit by bit: PATINVERT gives 0x00123456 ^
  // 0x0000FF00 = 0x0012CB56, and DSTINVERT gives 0x00EDCBA9. The unused top byte stays 0.
  const Case cases[] = {
      {"PATCOPY", PATCOPY, G},
      {"PATINVERT", PATINVERT, D ^ G},
      {"DSTINVERT", DSTINVERT, D ^ 0x00FFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0x00FFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface surface(4, 1, PixelFormat::kXrgb32, Pixels(4, D));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HBRUSH old = SelectObject(surface.dc(), brush);
    // Two pixels starting at x = 1 leave one on either side that must keep D.
    EXPECT_TRUE(PatBlt(surface.dc(), 1, 0, 2, 1, c.rop));
    EXPECT_EQ(surface.pixels(), (Pixels{D, c.expected, c.expected, D}));
    SelectObject(surface.dc(), old);
    DeleteObject(brush);
  }
  TestSurface surface(4, 1, PixelFormat::kXrgb32, Pixels(4, D));
  // A negative width runs back from x; a source operation is refused.
  SelectObject(surface.dc(), HBRUSH(GetStockObject(BLACK_BRUSH)));
  // The run includes x itself: from 3 with width -2 it paints columns 3 and 2.
  EXPECT_TRUE(PatBlt(surface.dc(), 3, 0, -2, 1, PATCOPY));
  EXPECT_EQ(surface.pixels(), (Pixels{D, D, 0, 0}));
  EXPECT_FALSE(PatBlt(surface.dc(), 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(surface.pixels(), (Pixels{D, D, 0, 0}));
}

TEST_F(GdiDrawing, FrameRectDrawsTheBorderOnly) {
  TestSurface surface(5, 4, PixelFormat::kXrgb32, Pixels(20, K));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  RECT rect{0, 0, 4, 4};
  // The brush paints a border one pixel thick. Column 4 lies on the exclusive right edge and stays
  // K, as does the inside.
  EXPECT_EQ(FrameRect(surface.dc(), &rect, brush), 1);
  EXPECT_EQ(surface.pixels(), (Pixels{G, G, G, G, K,  //
                                      G, K, K, G, K,  //
                                      G, K, K, G, K,  //
                                      G, G, G, G, K}));
  DeleteObject(brush);
  // The brush was passed by handle and never selected, so it could be deleted at once; its stale
  // handle now makes the call return 0.
  EXPECT_EQ(FrameRect(surface.dc(), &rect, brush), 0);
}

TEST_F(GdiDrawing, FocusRectangleInvertsDotsAndASecondOneRestores) {
  Pixels before;
  // Gives every pixel its own value. The largest factor is 34, and 34 * 7 = 238 still fits a byte,
  // so no channel carries into the next.
  for (std::uint32_t i = 0; i < 7 * 5; ++i) before.push_back(i * 0x00030507);
  // The last two rectangles are one pixel wide and one pixel high. Their opposite edges coincide,
  // and a pixel inverted once for each edge would come out unchanged.
  const RECT rects[] = {{1, 1, 6, 4}, {0, 0, 7, 5}, {2, 2, 3, 5}, {0, 2, 7, 3}};
  for (const RECT& rect : rects) {
    SCOPED_TRACE(testing::Message() << rect);
    TestSurface surface(7, 5, PixelFormat::kXrgb32, before);
    DrawFocusRect(surface.dc(), &rect);
    Pixels once = surface.pixels();
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        bool edge = inside && (x == rect.left || x == rect.right - 1 || y == rect.top ||
                               y == rect.bottom - 1);
        std::uint32_t old = before[std::size_t(y * 7 + x)];
        // Dots fall on edge pixels where x + y is even: for {1, 1, 6, 4} the corner (1, 1) is
        // inverted and (2, 1) is not.
        std::uint32_t expected = edge && (x + y) % 2 == 0 ? old ^ 0x00FFFFFF : old;
        EXPECT_EQ(once[std::size_t(y * 7 + x)], expected) << x << "," << y;
      }
    }
    // Inverting the same dots again cancels the first pass, which is how a focus rectangle is
    // removed without saving what lay beneath.
    DrawFocusRect(surface.dc(), &rect);
    EXPECT_EQ(surface.pixels(), before);
  }
}

}  // namespace
