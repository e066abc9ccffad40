// Clip regions narrowing a DC: every kind of drawing stays inside them, in the DC's own
// coordinates also when the DC's origin is inside its surface; selecting a region copies it,
// and the region calls fail quietly on stale handles.
#include <functional>

#include "platform/gdi/icon_image.h"
#include "text_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

// Fill colour that marks a pixel as untouched. Any other value counts as drawn, so a drawing must
// not produce exactly this colour.
constexpr std::uint32_t K = 0x00ABCDEF;
constexpr int kSide = 8;

struct Drawing {
  const char* name;
  std::function<void(HDC)> draw;
};

// Each covers the whole 8 × 8 DC when nothing clips it.
std::vector<Drawing> drawings() {
  return {
      {"FillRect",
       [](HDC dc) {
         RECT all{0, 0, kSide, kSide};
         FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
       }},
      {"BitBlt", [](HDC dc) { BitBlt(dc, 0, 0, kSide, kSide, nullptr, 0, 0, BLACKNESS); }},
      {"StretchBlt from a bitmap",
       [](HDC dc) {
         MemoryBitmap source(dc, CreateCompatibleBitmap(dc, 2, 2));
         StretchBlt(dc, 0, 0, kSide, kSide, source.dc(), 0, 0, 2, 2, SRCCOPY);
       }},
      {"PatBlt",
       [](HDC dc) {
         SelectObject(dc, HBRUSH(GetStockObject(BLACK_BRUSH)));
         PatBlt(dc, 0, 0, kSide, kSide, PATCOPY);
       }},
      {"SetPixel",
       [](HDC dc) {
         for (int y = 0; y < kSide; ++y) {
           for (int x = 0; x < kSide; ++x) SetPixel(dc, x, y, RGB(0, 0, 0));
         }
       }},
      {"LineTo",
       [](HDC dc) {
         // LineTo leaves out its end point, so ending at x = 8 paints columns 0 to 7.
         for (int y = 0; y < kSide; ++y) {
           MoveTo(dc, 0, y);
           LineTo(dc, kSide, y);
         }
       }},
      {"Rectangle",
       [](HDC dc) {
         SelectObject(dc, HBRUSH(GetStockObject(BLACK_BRUSH)));
         Rectangle(dc, 0, 0, kSide, kSide);
       }},
      {"opaque text",
       [](HDC dc) {
         SetBkColor(dc, RGB(0, 0, 0));
         // The text needs the font that the test selects before it calls draw; the black
         // background makes the cells count as drawn, not just the strokes.
         TextOut(dc, 0, 0, "MMM", 3);
       }},
      {"DrawIcon",
       [](HDC dc) {
         gdi::IconImage black;
         gdi::registerIconImage(99, black);
         // Starting at (-4, -4) puts the icon's first four rows and columns outside the DC, so the
         // DC's own edge cuts it as well as the region.
         DrawIcon(dc, -4, -4, HICON(WORD(99)));
       }},
      {"DrawFocusRect",
       [](HDC dc) {
         // Four nested rings, from 0..8 down to 3..5, fill the square without overlapping. Overlap
         // would matter because DrawFocusRect inverts pixels, and a second pass would restore the
         // fill colour.
         for (int inset = 0; inset < kSide / 2; ++inset) {
           RECT ring{std::int16_t(inset), std::int16_t(inset), std::int16_t(kSide - inset),
                     std::int16_t(kSide - inset)};
           DrawFocusRect(dc, &ring);
         }
       }},
  };
}

class GdiClipRegion : public GdiTest {};

// Runs each of the 10 drawings under each of the 4 narrowings on a fresh surface, then compares
// every surface pixel with the narrowing's own predicate.
TEST_F(GdiClipRegion, EveryDrawingStaysInside) {
  struct Narrowing {
    const char* name;
    std::function<void(HDC)> narrow;
    // Takes DC coordinates, not surface ones, and must describe the same area as narrow, with
    // right and bottom edges excluded.
    std::function<bool(int, int)> inside;
  };
  const Narrowing narrowings[] = {
      {"IntersectClipRect", [](HDC dc) { IntersectClipRect(dc, 2, 1, 6, 5); },
       [](int x, int y) { return x >= 2 && x < 6 && y >= 1 && y < 5; }},
      {"ExcludeClipRect", [](HDC dc) { ExcludeClipRect(dc, 2, 2, 5, 5); },
       [](int x, int y) { return !(x >= 2 && x < 5 && y >= 2 && y < 5); }},
      {"a selected region, deleted once selected",
       [](HDC dc) {
         HRGN region = CreateRectRgn(0, 4, 8, 8);
         EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
         // The region is gone before anything is drawn, so the clipping can only work from a copy
         // held by the DC.
         EXPECT_TRUE(DeleteObject(region));
       },
       [](int, int y) { return y >= 4; }},
      {"intersected twice", [](HDC dc) {
         IntersectClipRect(dc, 0, 0, 4, 8);
         // The second rectangle reaches further right than the first but must not widen the clip:
         // 0..4 and 2..8 leave columns 2 and 3.
         IntersectClipRect(dc, 2, 0, 8, 8);
       },
       [](int x, int) { return x >= 2 && x < 4; }},
  };
  for (const Narrowing& n : narrowings) {
    for (const Drawing& d : drawings()) {
      SCOPED_TRACE(testing::Message() << n.name << ", " << d.name);
      gdi::reset();
      // The DC's area starts at (1, 1) of a 10 × 10 surface.
      Surface surface(kSide + 2, kSide + 2, PixelFormat::kXrgb32);
      surface.fill(K);
      // Leaves a margin one pixel wide on all four sides, where drawing past the DC's edge would
      // show up.
      HDC dc = createWindowDc(surface, RECT{1, 1, kSide + 1, kSide + 1});
      SelectedFontFor font(dc, kSide);
      n.narrow(dc);
      d.draw(dc);
      int touchedInside = 0;
      for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
          bool inArea = x >= 1 && y >= 1 && x <= kSide && y <= kSide;
          // Surface pixel (3, 2) is (2, 1) in the DC, the first pixel that the IntersectClipRect
          // case lets through. The offset would be missed if the DC began at the surface's origin.
          bool allowed = inArea && n.inside(x - 1, y - 1);
          bool touched = surface.pixel(x, y) != K;
          // Only forbidden pixels are checked one by one. An allowed pixel may stay unchanged,
          // since text or an icon need not paint all of them.
          if (!allowed) {
            EXPECT_FALSE(touched) << x << "," << y;
          }
          if (touched) ++touchedInside;
        }
      }
      // Without this, a drawing that painted nothing at all would pass.
      EXPECT_GT(touchedInside, 0);
      releaseWindowDc(dc);
    }
  }
}

TEST_F(GdiClipRegion, ClipBoxAndComplexity) {
  TestSurface surface(10, 10, PixelFormat::kXrgb32);
  RECT box{};
  EXPECT_EQ(GetClipBox(surface.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  EXPECT_EQ(IntersectClipRect(surface.dc(), 2, 2, 8, 8), SIMPLEREGION);
  // Removing column 4 splits the 2..8 square into columns 2 to 3 and 5 to 7. That is no longer one
  // rectangle, yet the box around both parts stays the same.
  EXPECT_EQ(ExcludeClipRect(surface.dc(), 4, 0, 5, 10), COMPLEXREGION);
  EXPECT_EQ(GetClipBox(surface.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{2, 2, 8, 8}));
  // This pixel lies in the column just removed, so nothing is left and the SetPixel below is
  // refused.
  EXPECT_EQ(IntersectClipRect(surface.dc(), 4, 4, 5, 5), NULLREGION);
  EXPECT_EQ(SetPixel(surface.dc(), 4, 4, 0), CLR_INVALID);
  // A null region gives the DC its whole area back.
  EXPECT_EQ(SelectClipRgn(surface.dc(), nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(surface.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  EXPECT_EQ(SetPixel(surface.dc(), 4, 4, 0), RGB(0, 0, 0));
  // A region outside the area leaves nothing to draw on.
  HRGN far = CreateRectRgn(20, 20, 30, 30);
  // The result describes what remains after the DC's area is applied: the region itself is a plain
  // rectangle, but 20..30 misses the 10 × 10 surface.
  EXPECT_EQ(SelectClipRgn(surface.dc(), far), NULLREGION);
  DeleteObject(far);
}

TEST_F(GdiClipRegion, RegionsAreCountedAndStaleOnesFail) {
  TestSurface surface(10, 10, PixelFormat::kXrgb32);
  const RECT bounds{1, 1, 3, 3};
  HRGN region = CreateRectRgnIndirect(&bounds);
  EXPECT_EQ(gdi::liveObjects().regions, 1u);
  EXPECT_TRUE(DeleteObject(region));
  // The one device context left is the test surface's own, so the region count is back to zero.
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{.deviceContexts = 1});
  EXPECT_FALSE(DeleteObject(region));
  EXPECT_EQ(SelectClipRgn(surface.dc(), region), ERROR);
  // A DC handle that was valid once and then deleted, to test the calls on a stale DC as well as
  // on a stale region.
  HDC stale = CreateCompatibleDC(nullptr);
  DeleteDC(stale);
  RECT box{};
  EXPECT_EQ(IntersectClipRect(stale, 0, 0, 1, 1), ERROR);
  EXPECT_EQ(ExcludeClipRect(stale, 0, 0, 1, 1), ERROR);
  EXPECT_EQ(GetClipBox(stale, &box), ERROR);
  // A region's handle is no brush.
  HRGN other = CreateRectRgn(0, 0, 1, 1);
  // The region is still alive here, unlike the stale handles above; the cast changes only the
  // handle's C++ type.
  EXPECT_EQ(FillRect(surface.dc(), &box, HBRUSH(other)), 0);
  DeleteObject(other);
}

}  // namespace
