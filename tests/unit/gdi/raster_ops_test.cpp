// Each raster operation between the pairs of formats the program uses, on 4 × 1 rows whose
// pixels cover every combination the operation distinguishes.
#include <string>

#include "gdi_fixture.h"

namespace {

using Row = std::vector<std::uint32_t>;

// One blit with its inputs and the row it must leave. Pixels are one value each in the surface's
// own format: 0x00RRGGBB for true colour, 0 or 1 for monochrome, a system-palette index for the
// 8-bit format. The COLORREF fields hold red in the low byte instead, so the two notations can't
// be compared digit by digit.
struct RopCase {
  const char* name;
  PixelFormat sourceFormat;
  Row source;
  // Decides the result only when a colour source goes to a monochrome destination: pixels equal to
  // it become 1, all others 0.
  COLORREF sourceBackground;
  PixelFormat destFormat;
  Row dest;
  // With a monochrome source and a colour destination, a 0 bit is drawn in this colour and a 1 bit
  // in destBackground.
  COLORREF destText;
  COLORREF destBackground;
  DWORD rop;
  Row expected;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr auto kX = PixelFormat::kXrgb32;
constexpr auto kM = PixelFormat::kMono;
constexpr auto kI = PixelFormat::kIndex8;

// The white and black pixels show each operation's extremes. Under SRCAND white keeps the
// destination's 0x00123456 and black clears 0x00ABCDEF to 0; under SRCPAINT white wins and black
// keeps.
const Row kColorSource = {0x00FF00FF, 0x000000FF, 0x00FFFFFF, 0x00000000};
const Row kColorDest = {0x0000FFFF, 0x00F0F0F0, 0x00123456, 0x00ABCDEF};

// Builds new surfaces for each case, so no result or colour setting carries over from the case
// before. The checks are non-fatal, so one failing case does not hide the later ones.
void RunCases(const std::vector<RopCase>& cases) {
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface source(4, 1, c.sourceFormat, c.source);
    TestSurface dest(4, 1, c.destFormat, c.dest);
    // The source's background goes on the source DC and the drawing colours on the destination DC,
    // because each conversion reads its colours from a different side.
    SetBkColor(source.dc(), c.sourceBackground);
    SetTextColor(dest.dc(), c.destText);
    SetBkColor(dest.dc(), c.destBackground);
    EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, c.rop));
    EXPECT_EQ(dest.pixels(), c.expected);
  }
}

class GdiRasterOps : public GdiTest {};

TEST_F(GdiRasterOps, ColourToColour) {
  // The expected rows keep the top byte zero even where bits are inverted: DSTINVERT turns
  // 0x0000FFFF into 0x00FF0000, not 0xFFFF0000.
  RunCases({
      {"SRCCOPY", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, SRCCOPY,
       kColorSource},
      {"SRCAND", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, SRCAND,
       {0x000000FF, 0x000000F0, 0x00123456, 0x00000000}},
      {"SRCPAINT", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, SRCPAINT,
       {0x00FFFFFF, 0x00F0F0FF, 0x00FFFFFF, 0x00ABCDEF}},
      {"SRCINVERT", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, SRCINVERT,
       {0x00FFFF00, 0x00F0F00F, 0x00EDCBA9, 0x00ABCDEF}},
      {"DSTINVERT", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, DSTINVERT,
       {0x00FF0000, 0x000F0F0F, 0x00EDCBA9, 0x00543210}},
      {"BLACKNESS", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, BLACKNESS,
       {0, 0, 0, 0}},
      {"WHITENESS", kX, kColorSource, kWhite, kX, kColorDest, kBlack, kWhite, WHITENESS,
       {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}},
  });
}

TEST_F(GdiRasterOps, ColourToMonoMatchesTheSourceBackground) {
  // The conversion to bits comes first and the operation then works on bits. In the SRCAND case
  // black matches the background, so the source becomes 1, 0, 1, 0, and with the destination's 1,
  // 1, 0, 0 that leaves 1, 0, 0, 0. The match is exact: 0x00010000 does not count as black.
  RunCases({
      {"black background", kX, {0x00000000, 0x00010000, 0x00000000, 0x00FFFFFF}, kBlack, kM,
       {0, 0, 0, 0}, kBlack, kWhite, SRCCOPY, {1, 0, 1, 0}},
      // The background is compared as the colour it is, not its bytes in COLORREF order.
      {"coloured background", kX, {0x00123456, 0x00563412, 0x00000000, 0x00123456},
       RGB(0x12, 0x34, 0x56), kM, {0, 1, 0, 1}, kBlack, kWhite, SRCCOPY, {1, 0, 0, 1}},
      // The destination's colours play no part when the destination is monochrome.
      {"SRCAND", kX, {0x00000000, 0x00FF0000, 0x00000000, 0x00FF0000}, kBlack, kM, {1, 1, 0, 0},
       RGB(9, 9, 9), RGB(7, 7, 7), SRCAND, {1, 0, 0, 0}},
      {"SRCINVERT", kX, {0x00000000, 0x00FF0000, 0x00000000, 0x00FF0000}, kBlack, kM,
       {1, 1, 0, 0}, kBlack, kWhite, SRCINVERT, {0, 1, 1, 0}},
  });
}

TEST_F(GdiRasterOps, MonoToColourTakesTheDestinationColours) {
  constexpr COLORREF kText = RGB(1, 2, 3);
  constexpr COLORREF kBack = RGB(0xA0, 0xB0, 0xC0);
  // With black text on a white background a mask works as expected: under SRCAND a 1 becomes white
  // and keeps the pixel while a 0 clears it, and under SRCPAINT a 1 gives white while a 0 keeps
  // the pixel.
  RunCases({
      {"SRCCOPY", kM, {1, 0, 1, 0}, kBlack, kX, kColorDest, kText, kBack, SRCCOPY,
       {0x00A0B0C0, 0x00010203, 0x00A0B0C0, 0x00010203}},
      {"SRCAND with default colours", kM, {1, 0, 1, 0}, kBlack, kX, kColorDest, kBlack, kWhite,
       SRCAND, {0x0000FFFF, 0x00000000, 0x00123456, 0x00000000}},
      {"SRCINVERT", kM, {1, 0, 0, 1}, kBlack, kX, kColorDest, kText, kBack, SRCINVERT,
       {0x0000FFFF ^ 0x00A0B0C0, 0x00F0F0F0 ^ 0x00010203, 0x00123456 ^ 0x00010203,
        0x00ABCDEF ^ 0x00A0B0C0}},
      {"SRCPAINT", kM, {1, 0, 0, 1}, kBlack, kX, kColorDest, kBlack, kWhite, SRCPAINT,
       {0x00FFFFFF, 0x00F0F0F0, 0x00123456, 0x00FFFFFF}},
  });
}

TEST_F(GdiRasterOps, MonoToMonoCopiesBitsWhateverTheColours) {
  // The first case uses white text on black, the reverse of the others, and would come out
  // inverted if bits were translated through the colours.
  RunCases({
      {"SRCCOPY", kM, {1, 0, 0, 1}, RGB(1, 1, 1), kM, {0, 0, 1, 1}, kWhite, kBlack, SRCCOPY,
       {1, 0, 0, 1}},
      {"SRCAND", kM, {1, 0, 0, 1}, kBlack, kM, {0, 1, 1, 1}, kBlack, kWhite, SRCAND,
       {0, 0, 0, 1}},
      {"SRCINVERT", kM, {1, 0, 0, 1}, kBlack, kM, {0, 1, 1, 1}, kBlack, kWhite, SRCINVERT,
       {1, 1, 1, 0}},
      {"DSTINVERT", kM, {1, 0, 0, 1}, kBlack, kM, {0, 1, 1, 0}, kBlack, kWhite, DSTINVERT,
       {1, 0, 0, 1}},
      {"WHITENESS", kM, {0, 0, 0, 0}, kBlack, kM, {0, 1, 0, 1}, kBlack, kWhite, WHITENESS,
       {1, 1, 1, 1}},
  });
}

// On the palette screen, operations work on system-palette indices, and plain colours are
// matched to the static colours (red 249, white 255, black 0).
TEST_F(GdiRasterOps, PaletteScreenFormats) {
  // Comes before RunCases so that its surfaces are created while the palette screen is in force.
  setScreenFormat(ScreenFormat::kPalette8);
  // SRCINVERT combines the indices and not the colours they stand for, so 0x0F with 0xF0 gives
  // 0xFF. Converting from true colour takes the nearest static colour: 0x00FE0101 becomes red,
  // 249.
  RunCases({
      {"index to mono", kI, {249, 1, 249, 0}, RGB(255, 0, 0), kM, {0, 0, 0, 0}, kBlack, kWhite,
       SRCCOPY, {1, 0, 1, 0}},
      {"mono to index", kM, {1, 0, 0, 1}, kBlack, kI, {7, 7, 7, 7}, RGB(0, 0, 255),
       RGB(255, 0, 0), SRCCOPY, {249, 252, 252, 249}},
      {"mono SRCAND keeps where 1", kM, {1, 0, 1, 0}, kBlack, kI, {7, 248, 249, 250}, kBlack,
       kWhite, SRCAND, {7, 0, 249, 0}},
      {"index SRCINVERT", kI, {0, 249, 0x0F, 0xF0}, kBlack, kI, {7, 0, 0xF0, 0xF0}, kBlack,
       kWhite, SRCINVERT, {7, 249, 0xFF, 0x00}},
      {"index to true colour", kI, {0, 249, 255, 7}, kBlack, kX, {0, 0, 0, 0}, kBlack, kWhite,
       SRCCOPY, {0x00000000, 0x00FF0000, 0x00FFFFFF, 0x00C0C0C0}},
      {"true colour to index", kX, {0x00FE0101, 0x00000000, 0x00FFFFFF, 0x00C1C1C1}, kBlack, kI,
       {7, 7, 7, 7}, kBlack, kWhite, SRCCOPY, {249, 0, 255, 7}},
  });
}

TEST_F(GdiRasterOps, UnsupportedOperationsOrMissingSourceFail) {
  TestSurface source(4, 1, kX, kColorSource);
  TestSurface dest(4, 1, kX, kColorDest);
  // Passed with a valid source below, so that the refusal can only come from the operation.
  constexpr DWORD kPatCopy = 0x00F00021;
  EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 4, 1, source.dc(), 0, 0, kPatCopy));
  EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 4, 1, HDC(), 0, 0, SRCCOPY));
  // A refused call must leave the destination as it was, which also gives the next blit a known
  // row to start from.
  EXPECT_EQ(dest.pixels(), kColorDest);
  // Operations without a source need none.
  EXPECT_TRUE(BitBlt(dest.dc(), 1, 0, 2, 1, HDC(), 0, 0, BLACKNESS));
  // The blit starts at column 1 and is 2 wide, so only the middle pixels turn black.
  EXPECT_EQ(dest.pixels(), (Row{0x0000FFFF, 0, 0, 0x00ABCDEF}));
}

}  // namespace
