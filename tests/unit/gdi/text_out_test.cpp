// TextOut and ExtTextOut on small surfaces: a word's extent and ink, the text colour and its
// blends, the background modes, ETO_OPAQUE and ETO_CLIPPED, Japanese text through the
// fallback face, palette surfaces, and text that is not valid code page 932.
#include <set>

#include "text_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t kBlue = 0x000000FF;
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kGreen = 0x0000FF00;

class GdiTextOut : public GdiTest {};

TEST_F(GdiTextOut, WordInkStaysInItsExtentInBlendsOfTheTextColour) {
  TestSurface surface(80, 24, PixelFormat::kXrgb32, Pixels(80 * 24, kBlue));
  SelectedFontFor font(surface.dc(), -11);
  SetBkMode(surface.dc(), TRANSPARENT);
  SetTextColor(surface.dc(), RGB(255, 0, 0));
  const char* word = "Hello";
  DWORD extent = GetTextExtent(surface.dc(), word, 5);
  // Advances add up: no kerning between letters.
  int sum = 0;
  for (int i = 0; i < 5; ++i) sum += LowWord(GetTextExtent(surface.dc(), word + i, 1));
  EXPECT_EQ(LowWord(extent), sum);
  ASSERT_TRUE(TextOut(surface.dc(), 3, 2, word, 5));
  RECT ink = InkBox(surface.surface(), kBlue);
  RECT cell{3, 2, std::int16_t(3 + LowWord(extent)), std::int16_t(2 + HighWord(extent))};
  EXPECT_NE(ink, RECT{});
  EXPECT_TRUE(Within(ink, cell)) << ink << " outside " << cell;
  // Some pixels are wholly covered, and every pixel is a blend of blue and red.
  int full = 0;
  for (std::uint32_t p : surface.pixels()) {
    if (p == kRed) ++full;
    EXPECT_EQ(p & 0x00FF00, 0u);
    EXPECT_NEAR(int(p >> 16) + int(p & 0xFF), 255, 1);
  }
  EXPECT_GT(full, 5);
}

TEST_F(GdiTextOut, OpaqueModeFillsTheCellWithTheBackground) {
  TestSurface surface(60, 20, PixelFormat::kXrgb32, Pixels(60 * 20, kBlue));
  SelectedFontFor font(surface.dc(), -11);
  SetBkColor(surface.dc(), RGB(0, 255, 0));
  SetTextColor(surface.dc(), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(surface.dc()), OPAQUE);
  DWORD extent = GetTextExtent(surface.dc(), "Hi", 2);
  ASSERT_TRUE(TextOut(surface.dc(), 2, 1, "Hi", 2));
  RECT cell{2, 1, std::int16_t(2 + LowWord(extent)), std::int16_t(1 + HighWord(extent))};
  EXPECT_EQ(InkBox(surface.surface(), kBlue), cell);
  EXPECT_EQ(surface.surface().pixel(2, 1), kGreen);
  // A mode the platform lacks is refused and the old one stays.
  EXPECT_EQ(SetBkMode(surface.dc(), 3), 0);
  EXPECT_EQ(SetBkMode(surface.dc(), TRANSPARENT), OPAQUE);
}

TEST_F(GdiTextOut, ExtTextOutOpaqueAndClippedRectangles) {
  struct Case {
    const char* name;
    UINT options;
    bool rectFilled;     // the whole rectangle takes the background colour
    bool inkOutside;     // the text reaches past the rectangle
  };
  const Case cases[] = {
      {"no options: the rectangle is ignored", 0, false, true},
      {"opaque", ETO_OPAQUE, true, true},
      {"clipped", ETO_CLIPPED, false, false},
      {"opaque and clipped", ETO_OPAQUE | ETO_CLIPPED, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface surface(80, 20, PixelFormat::kXrgb32, Pixels(80 * 20, kBlue));
    SelectedFontFor font(surface.dc(), -11);
    SetBkMode(surface.dc(), TRANSPARENT);
    SetBkColor(surface.dc(), RGB(0, 255, 0));
    RECT rect{0, 0, 12, 18};
    ASSERT_TRUE(ExtTextOut(surface.dc(), 2, 2, c.options, &rect, "WWWW", 4, nullptr));
    EXPECT_EQ(surface.surface().pixel(0, 17) == kGreen, c.rectFilled);
    RECT ink = InkBox(surface.surface(), kBlue);
    EXPECT_EQ(ink.right > rect.right, c.inkOutside) << ink;
  }
}

TEST_F(GdiTextOut, DxArraySetsTheAdvances) {
  TestSurface wide(80, 20, PixelFormat::kXrgb32, Pixels(80 * 20, kWhite));
  SelectedFontFor font(wide.dc(), -11);
  SetBkMode(wide.dc(), TRANSPARENT);
  const INT dx[] = {20, 20};
  ASSERT_TRUE(ExtTextOut(wide.dc(), 0, 0, 0, nullptr, "ll", 2, dx));
  // Two thin letters 20 pixels apart: ink near 0 and near 20, none between.
  RECT ink = InkBox(wide.surface(), kWhite);
  EXPECT_LT(ink.left, 5);
  EXPECT_GE(ink.right, 20);
  EXPECT_LT(ink.right, 26);
  for (int y = 0; y < 20; ++y) {
    for (int x = 8; x < 19; ++x) EXPECT_EQ(wide.surface().pixel(x, y), kWhite) << x << "," << y;
  }
}

// 日 and 本 in code page 932. A Latin face has neither: alone it would draw the same empty
// box for both, half an em wide.
constexpr char kNichi[] = "\x93\xfa";
constexpr char kHon[] = "\x96\x7b";

TEST_F(GdiTextOut, JapaneseTextTakesTheFallbackFace) {
  auto draw = [](const char* text, int count, RECT* extent) {
    auto surface = std::make_unique<TestSurface>(40, 20, PixelFormat::kXrgb32, Pixels(800, kWhite));
    SelectedFontFor font(surface->dc(), -11);
    SetBkMode(surface->dc(), TRANSPARENT);
    DWORD size = GetTextExtent(surface->dc(), text, count);
    *extent = RECT{0, 0, std::int16_t(LowWord(size)), std::int16_t(HighWord(size))};
    TextOut(surface->dc(), 0, 0, text, count);
    return surface;
  };
  RECT nichiExtent, honExtent, bothExtent;
  auto nichi = draw(kNichi, 2, &nichiExtent);
  auto hon = draw(kHon, 2, &honExtent);
  auto both = draw("\x93\xfa\x96\x7b", 4, &bothExtent);
  EXPECT_TRUE(HasInk(nichi->surface(), kWhite));
  EXPECT_TRUE(HasInk(hon->surface(), kWhite));
  EXPECT_NE(nichi->pixels(), hon->pixels());
  // Full-width characters advance by a whole em: 11 pixels at this size.
  EXPECT_EQ(nichiExtent.right, 11);
  EXPECT_EQ(bothExtent.right, 22);
  EXPECT_TRUE(Within(InkBox(both->surface(), kWhite), bothExtent));
  // The Japanese face is also found for a font that asks for the Japanese character set.
  TestSurface japanese(40, 20, PixelFormat::kXrgb32, Pixels(800, kWhite));
  SelectedFontFor font(japanese.dc(), -11, FW_NORMAL, "", SHIFTJIS_CHARSET);
  SetBkMode(japanese.dc(), TRANSPARENT);
  TextOut(japanese.dc(), 0, 0, kNichi, 2);
  EXPECT_EQ(japanese.pixels(), nichi->pixels());
}

TEST_F(GdiTextOut, TextThatIsNotValidCodePage932StillDraws) {
  const struct {
    const char* name;
    const char* bytes;
    int count;
  } cases[] = {
      {"a lead byte at the end", "A\x81", 2},
      {"a lead byte before a byte that cannot trail", "\x81\x20" "A", 3},
      {"a byte no character starts with", "\xFD" "A", 2},
      {"half-width katakana", "\xB1\xB2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface surface(60, 20, PixelFormat::kXrgb32, Pixels(1200, kWhite));
    SelectedFontFor font(surface.dc(), -11);
    SetBkMode(surface.dc(), TRANSPARENT);
    DWORD extent = GetTextExtent(surface.dc(), c.bytes, c.count);
    EXPECT_TRUE(TextOut(surface.dc(), 0, 0, c.bytes, c.count));
    EXPECT_GT(LowWord(extent), 0);
    EXPECT_TRUE(HasInk(surface.surface(), kWhite));
    EXPECT_TRUE(Within(InkBox(surface.surface(), kWhite),
                       RECT{0, 0, std::int16_t(LowWord(extent)), std::int16_t(HighWord(extent))}));
  }
}

// On an 8-bit palette surface a blend would land on an unrelated palette colour, so text
// takes only the text colour's index.
TEST_F(GdiTextOut, PaletteSurfacesGetTwoLevelText) {
  setScreenFormat(ScreenFormat::kPalette8);
  gdi::reset();
  TestSurface surface(60, 20, PixelFormat::kIndex8, Pixels(1200, 255));
  SelectedFontFor font(surface.dc(), -11);
  SetBkMode(surface.dc(), TRANSPARENT);
  SetTextColor(surface.dc(), RGB(0, 0, 0));
  ASSERT_TRUE(TextOut(surface.dc(), 1, 1, "Hello", 5));
  std::set<std::uint32_t> values;
  for (std::uint32_t p : surface.pixels()) values.insert(p);
  EXPECT_EQ(values, (std::set<std::uint32_t>{0, 255}));
}

TEST_F(GdiTextOut, TextRecordsDamage) {
  TestSurface surface(60, 20, PixelFormat::kXrgb32, Pixels(1200, kWhite));
  surface.surface().trackDamage(true);
  SelectedFontFor font(surface.dc(), -11);
  DWORD extent = GetTextExtent(surface.dc(), "Ab", 2);
  TextOut(surface.dc(), 4, 2, "Ab", 2);
  std::vector<DamageRect> damage = surface.surface().takeDamage();
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_EQ(damage[0], (DamageRect{4, 2, 4 + LowWord(extent), 2 + HighWord(extent)}));
}

}  // namespace
