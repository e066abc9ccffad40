// Font objects and their metrics: creation, GetObject, selection and deletion rules, stale
// handles, live counts, the stock fonts, and what the heights of a description mean.
#include <cstring>

#include "text_fixture.h"

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;

class GdiFont : public GdiTest {};

TEST_F(GdiFont, DescriptionComesBackThroughGetObject) {
  HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 1, 1, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  ASSERT_TRUE(font);
  LOGFONT back{};
  EXPECT_EQ(GetObject(font, int(sizeof back), &back), int(sizeof(LOGFONT)));
  EXPECT_EQ(back.lfHeight, -11);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_EQ(back.lfUnderline, 1);
  EXPECT_EQ(back.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);
  EXPECT_STREQ(back.lfFaceName, "MS Sans Serif");
  // Indirect creation keeps the same description; a face name filling all 32 bytes is cut.
  back.lfHeight = 20;
  std::memset(back.lfFaceName, 'x', LF_FACESIZE);
  HFONT copy = CreateFontIndirect(&back);
  LOGFONT second{};
  EXPECT_EQ(GetObject(HGDIOBJ(copy), int(sizeof second), &second), int(sizeof(LOGFONT)));
  EXPECT_EQ(second.lfHeight, 20);
  EXPECT_EQ(std::strlen(second.lfFaceName), std::size_t(LF_FACESIZE - 1));
  EXPECT_EQ(gdi::liveObjects().fonts, 2u);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(copy));
  EXPECT_EQ(gdi::liveObjects(), gdi::LiveObjects{});
  EXPECT_FALSE(CreateFontIndirect(nullptr));
}

TEST_F(GdiFont, SelectedFontCannotBeDeletedAndStaleHandlesFailQuietly) {
  TestSurface surface(40, 20, PixelFormat::kXrgb32, std::vector<std::uint32_t>(800, kWhite));
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  HFONT stock = SelectObject(surface.dc(), font);
  EXPECT_EQ(stock, HFONT(GetStockObject(SYSTEM_FONT)));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(SelectObject(surface.dc(), stock), font);
  EXPECT_TRUE(DeleteObject(font));
  // The handle is stale now: every call that takes it fails and changes nothing.
  EXPECT_FALSE(SelectObject(surface.dc(), font));
  EXPECT_FALSE(DeleteObject(font));
  LOGFONT description{};
  EXPECT_EQ(GetObject(font, int(sizeof description), &description), 0);
  EXPECT_EQ(SelectObject(surface.dc(), HFONT(GetStockObject(SYSTEM_FONT))), stock);
  // Stock fonts stay.
  EXPECT_FALSE(DeleteObject(HFONT(GetStockObject(ANSI_VAR_FONT))));
  EXPECT_EQ(gdi::liveObjects().fonts, 0u);
  // Text calls on a stale DC fail quietly too.
  HDC stale = CreateCompatibleDC(nullptr);
  DeleteDC(stale);
  TEXTMETRIC metrics{};
  EXPECT_FALSE(TextOut(stale, 0, 0, "A", 1));
  EXPECT_EQ(GetTextExtent(stale, "A", 1), 0u);
  EXPECT_FALSE(GetTextMetrics(stale, &metrics));
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(DrawText(stale, "A", 1, &rect, DT_LEFT), 0);
}

TEST_F(GdiFont, HeightsAskForCharacterOrCellHeight) {
  struct Case {
    const char* name;
    int lfHeight;
    int characterHeight;  // tmHeight - tmInternalLeading, or 0 when not asked for
    int cellHeight;       // tmHeight, or 0 when not asked for
  };
  const Case cases[] = {
      {"8 points at 96 dpi as a character height", -11, 11, 0},
      {"a larger character height", -20, 20, 0},
      {"a cell height", 13, 0, 13},
      {"the System font's cell", 16, 0, 16},
  };
  TestSurface surface(4, 4, PixelFormat::kXrgb32);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectedFontFor font(surface.dc(), c.lfHeight);
    TEXTMETRIC m{};
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &m));
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
    EXPECT_GT(m.tmDescent, 0);
    if (c.characterHeight) {
      EXPECT_EQ(m.tmHeight - m.tmInternalLeading, c.characterHeight);
    }
    if (c.cellHeight) {
      EXPECT_EQ(m.tmHeight, c.cellHeight);
    }
    EXPECT_EQ(HighWord(GetTextExtent(surface.dc(), "Ag", 2)), m.tmHeight);
    EXPECT_GT(m.tmAveCharWidth, 0);
    EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
  }
}

// DejaVu Sans, the tests' sans-serif: 2048 units to the em, 1901 above the baseline and 483
// below. At 11 pixels to the em that is 10.2 and 2.6 pixels, rounded up to whole rows. Arial
// has no bitmap stand-in, so it is the outline face at 96 dpi too.
TEST_F(GdiFont, MetricsOfThePinnedFace) {
  TestSurface surface(4, 4, PixelFormat::kXrgb32);
  SelectedFontFor font(surface.dc(), -11, FW_NORMAL, "Arial");
  TEXTMETRIC m{};
  ASSERT_TRUE(GetTextMetrics(surface.dc(), &m));
  EXPECT_EQ(m.tmAscent, 11);
  EXPECT_EQ(m.tmDescent, 3);
  EXPECT_EQ(m.tmInternalLeading, 3);
  EXPECT_EQ(m.tmWeight, FW_NORMAL);
  // "tmAveCharWidth" is the width of an x.
  EXPECT_EQ(m.tmAveCharWidth, LowWord(GetTextExtent(surface.dc(), "x", 1)));
  // The pitch bit says variable pitch.
  EXPECT_EQ(m.tmPitchAndFamily & 1, 1);
}

// With the outline faces (at 144 dpi, where no bitmap face stands in).
TEST_F(GdiFont, SystemIsBoldAndTheDialogNamesAreOneFace) {
  LogicalDpi outlines(144);
  TestSurface surface(4, 4, PixelFormat::kXrgb32);
  auto extentWith = [&](const char* face, int weight) {
    SelectedFontFor font(surface.dc(), 16, weight, face);
    TEXTMETRIC m{};
    GetTextMetrics(surface.dc(), &m);
    return std::make_pair(LowWord(GetTextExtent(surface.dc(), "Password", 8)), int(m.tmWeight));
  };
  auto helv = extentWith("Helv", FW_NORMAL);
  auto sansSerif = extentWith("MS Sans Serif", FW_NORMAL);
  auto system = extentWith("System", FW_NORMAL);
  auto bold = extentWith("Helv", FW_BOLD);
  EXPECT_EQ(helv, sansSerif);
  EXPECT_EQ(system.second, FW_BOLD);
  EXPECT_EQ(system.first, bold.first);
  EXPECT_GT(bold.first, helv.first);
}

// At 96 dpi bitmap strikes stand in for the platform's raster fonts, in their cells: "MS Sans
// Serif" 8 (also as "Helv", asked for by character or cell height) averages 6 pixels in 13
// rows, bold or not; System is bold and averages 7 pixels in 16 rows.
TEST_F(GdiFont, TheDialogFacesHaveThePlatformsMetricsAt96Dpi) {
  struct Case {
    const char* face;
    int lfHeight;
    int weight;
    int cell;
    int ascent;
    int internalLeading;
    int averageWidth;
    int reportedWeight;
  };
  const Case cases[] = {
      {"MS Sans Serif", -11, FW_NORMAL, 13, 11, 2, 6, FW_NORMAL},
      {"Helv", -11, FW_NORMAL, 13, 11, 2, 6, FW_NORMAL},
      {"helv", 13, FW_NORMAL, 13, 11, 2, 6, FW_NORMAL},
      {"MS Sans Serif", -11, FW_BOLD, 13, 11, 2, 7, FW_BOLD},
      {"System", 16, FW_NORMAL, 16, 13, 3, 7, FW_BOLD},
  };
  TestSurface surface(4, 4, PixelFormat::kXrgb32);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << c.lfHeight << " " << c.weight);
    SelectedFontFor font(surface.dc(), c.lfHeight, c.weight, c.face);
    TEXTMETRIC m{};
    ASSERT_TRUE(GetTextMetrics(surface.dc(), &m));
    EXPECT_EQ(m.tmHeight, c.cell);
    EXPECT_EQ(m.tmAscent, c.ascent);
    EXPECT_EQ(m.tmDescent, c.cell - c.ascent);
    EXPECT_EQ(m.tmInternalLeading, c.internalLeading);
    EXPECT_EQ(m.tmExternalLeading, 0);
    EXPECT_EQ(m.tmAveCharWidth, c.averageWidth);
    EXPECT_EQ(m.tmWeight, c.reportedWeight);
    EXPECT_EQ(HighWord(GetTextExtent(surface.dc(), "Ag", 2)), c.cell);
  }
  // The stock System font is the same face.
  HFONT previous = SelectObject(surface.dc(), HFONT(GetStockObject(SYSTEM_FONT)));
  TEXTMETRIC system{};
  ASSERT_TRUE(GetTextMetrics(surface.dc(), &system));
  EXPECT_EQ(system.tmHeight, 16);
  EXPECT_EQ(system.tmAveCharWidth, 7);
  SelectObject(surface.dc(), previous);
}

// Black text on white: the bitmap stand-ins at 96 dpi leave only black and white pixels. The
// outline faces, at 144 dpi, for faces without a stand-in and for double-byte text (the
// Japanese face), blend their edges.
TEST_F(GdiFont, DialogTextIsTwoLevelOnlyWhereABitmapFaceStandsIn) {
  struct Case {
    const char* name;
    int dpi;
    const char* face;
    int lfHeight;
    int weight;
    BYTE charSet;
    const char* text;
    bool twoLevel;
  };
  const Case cases[] = {
      {"MS Sans Serif 8 at 96 dpi", 96, "MS Sans Serif", -11, FW_NORMAL, ANSI_CHARSET,
       "Password:", true},
      {"bold Helv 8 at 96 dpi", 96, "Helv", -11, FW_BOLD, ANSI_CHARSET, "Password:", true},
      {"System at 96 dpi", 96, "System", 16, FW_NORMAL, ANSI_CHARSET, "Password:", true},
      {"MS Sans Serif 8 at 144 dpi", 144, "MS Sans Serif", -16, FW_NORMAL, ANSI_CHARSET,
       "Password:", false},
      {"Arial at 96 dpi", 96, "Arial", -11, FW_NORMAL, ANSI_CHARSET, "Password:", false},
      {"Japanese at 96 dpi", 96, "MS Sans Serif", -11, FW_NORMAL, SHIFTJIS_CHARSET,
       "\x93\xfa\x96\x7b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogicalDpi dpi(c.dpi);
    TestSurface surface(120, 30, PixelFormat::kXrgb32, std::vector<std::uint32_t>(3600, kWhite));
    SelectedFontFor font(surface.dc(), c.lfHeight, c.weight, c.face, c.charSet);
    SetTextColor(surface.dc(), RGB(0, 0, 0));
    SetBkMode(surface.dc(), TRANSPARENT);
    ASSERT_TRUE(TextOut(surface.dc(), 2, 2, c.text, int(std::strlen(c.text))));
    int black = 0, grey = 0;
    for (std::uint32_t pixel : surface.pixels()) {
      black += pixel == 0;
      grey += pixel != 0 && pixel != kWhite;
    }
    EXPECT_GT(black, 0);
    EXPECT_EQ(grey == 0, c.twoLevel) << grey << " grey pixels";
  }
}

TEST_F(GdiFont, StockFontsDrawText) {
  const int stockFonts[] = {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT, OEM_FIXED_FONT,
                            SYSTEM_FIXED_FONT, DEVICE_DEFAULT_FONT};
  for (int index : stockFonts) {
    SCOPED_TRACE(index);
    TestSurface surface(60, 20, PixelFormat::kXrgb32, std::vector<std::uint32_t>(1200, kWhite));
    HFONT old = SelectObject(surface.dc(), HFONT(GetStockObject(index)));
    ASSERT_TRUE(old);
    SetBkMode(surface.dc(), TRANSPARENT);
    EXPECT_TRUE(TextOut(surface.dc(), 0, 0, "Ok", 2));
    EXPECT_TRUE(HasInk(surface.surface(), kWhite));
    LOGFONT description{};
    EXPECT_EQ(GetObject(GetStockObject(index), int(sizeof description), &description),
              int(sizeof description));
    EXPECT_GT(description.lfHeight, 0);
    SelectObject(surface.dc(), old);
  }
  // A new DC draws with the System font.
  HDC memory = CreateCompatibleDC(nullptr);
  TEXTMETRIC m{};
  ASSERT_TRUE(GetTextMetrics(memory, &m));
  EXPECT_EQ(m.tmHeight, 16);
  EXPECT_EQ(m.tmWeight, FW_BOLD);
  DeleteDC(memory);
}

}  // namespace
