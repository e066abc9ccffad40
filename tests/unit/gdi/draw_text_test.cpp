// DrawText: alignment in the rectangle, the mnemonic's underline and its escapes, word
// wrapping with DT_CALCRECT, and text kept inside its rectangle.
#include "text_fixture.h"

namespace {

using Pixels = std::vector<std::uint32_t>;

constexpr std::uint32_t kWhite = 0x00FFFFFF;

class GdiDrawText : public GdiTest {
 protected:
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 40;

  // Draws `text` on a fresh white surface and returns it.
  std::unique_ptr<TestSurface> draw(const char* text, RECT rect, UINT format, int* result = nullptr) {
    auto surface = std::make_unique<TestSurface>(kWidth, kHeight, PixelFormat::kXrgb32,
                                                 Pixels(kWidth * kHeight, kWhite));
    SelectedFontFor font(surface->dc(), -11);
    SetBkMode(surface->dc(), TRANSPARENT);
    int height = DrawText(surface->dc(), text, -1, &rect, format);
    if (result) *result = height;
    return surface;
  }

  // The extent and metrics of the test font, measured on a DC of its own.
  int extent(const char* text) {
    TestSurface surface(1, 1, PixelFormat::kXrgb32);
    SelectedFontFor font(surface.dc(), -11);
    return LowWord(GetTextExtent(surface.dc(), text, -1));
  }
  int lineHeight() {
    TestSurface surface(1, 1, PixelFormat::kXrgb32);
    SelectedFontFor font(surface.dc(), -11);
    TEXTMETRIC m{};
    GetTextMetrics(surface.dc(), &m);
    return m.tmHeight;
  }
};

TEST_F(GdiDrawText, AlignsInTheRectangle) {
  const int w = extent("Cancel");
  const int h = lineHeight();
  struct Case {
    const char* name;
    UINT format;
    int left;  // where the text's cell starts
    int top;
  };
  const Case cases[] = {
      {"left", DT_LEFT | DT_SINGLELINE, 0, 0},
      {"centre", DT_CENTER | DT_SINGLELINE, (kWidth - w) / 2, 0},
      {"right", DT_RIGHT | DT_SINGLELINE, kWidth - w, 0},
      {"vertical centre", DT_CENTER | DT_VCENTER | DT_SINGLELINE, (kWidth - w) / 2,
       (kHeight - h) / 2},
      {"bottom", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, kWidth - w, kHeight - h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int result = 0;
    auto surface = draw("Cancel", RECT{0, 0, kWidth, kHeight}, c.format, &result);
    RECT ink = InkBox(surface->surface(), kWhite);
    RECT cell{std::int16_t(c.left), std::int16_t(c.top), std::int16_t(c.left + w),
              std::int16_t(c.top + h)};
    EXPECT_TRUE(Within(ink, cell)) << ink << " outside " << cell;
    // The ink fills most of the cell's width: it is in this cell, not merely inside it.
    EXPECT_LT(ink.left - cell.left + cell.right - ink.right, 4) << ink;
    EXPECT_EQ(result, c.top + h);
  }
}

TEST_F(GdiDrawText, MnemonicUnderlinesOneCharacter) {
  auto marked = draw("&File", RECT{0, 0, kWidth, kHeight}, DT_SINGLELINE);
  auto plain = draw("File", RECT{0, 0, kWidth, kHeight}, DT_SINGLELINE);
  // The only difference is a line under the F: one row, from the F's start to its advance.
  RECT underline{};
  int changed = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (marked->surface().pixel(x, y) == plain->surface().pixel(x, y)) continue;
      ++changed;
      if (changed == 1) underline = RECT{std::int16_t(x), std::int16_t(y), 0, 0};
      underline.right = std::int16_t(x + 1);
      underline.bottom = std::int16_t(y + 1);
    }
  }
  EXPECT_EQ(underline.left, 0);
  EXPECT_EQ(underline.right, extent("F"));
  EXPECT_EQ(underline.bottom - underline.top, 1);
  EXPECT_EQ(changed, extent("F"));
  EXPECT_GE(underline.top, lineHeight() - 4);
}

TEST_F(GdiDrawText, PrefixEscapes) {
  const RECT all{0, 0, kWidth, kHeight};
  struct Case {
    const char* name;
    const char* text;
    UINT format;
    const char* same;  // drawn without prefixes, it gives the same pixels
  };
  const Case cases[] = {
      {"&& is one ampersand", "Save && Quit", DT_SINGLELINE, "Save & Quit"},
      {"DT_NOPREFIX shows every ampersand", "&Help", DT_SINGLELINE | DT_NOPREFIX, "&Help"},
      {"a last & shows nothing", "OK&", DT_SINGLELINE, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto drawn = draw(c.text, all, c.format);
    auto expected = draw(c.same, all, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(drawn->pixels(), expected->pixels());
  }
  // The mnemonic's & takes no room.
  TestSurface surface(1, 1, PixelFormat::kXrgb32);
  SelectedFontFor font(surface.dc(), -11);
  RECT measured = all;
  DrawText(surface.dc(), "&File", -1, &measured, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(measured.right, extent("File"));
}

TEST_F(GdiDrawText, WordBreakWrapsIntoTheRectangle) {
  const char* text = "Protect the screen with a password";
  const int h = lineHeight();
  TestSurface surface(kWidth, kHeight * 2, PixelFormat::kXrgb32, Pixels(kWidth * kHeight * 2, kWhite));
  SelectedFontFor font(surface.dc(), -11);
  SetBkMode(surface.dc(), TRANSPARENT);
  // One line asks for the whole text's width and one line's height.
  RECT single{0, 0, 60, 10};
  EXPECT_EQ(DrawText(surface.dc(), text, -1, &single, DT_SINGLELINE | DT_CALCRECT), h);
  EXPECT_EQ(single, (RECT{0, 0, std::int16_t(extent(text)), std::int16_t(h)}));
  // Broken into a narrower rectangle it grows downwards, one line's height a line.
  int previousLines = 0;
  for (int width : {200, 90, 60}) {
    SCOPED_TRACE(width);
    RECT rect{4, 2, std::int16_t(4 + width), 4};
    int height = DrawText(surface.dc(), text, -1, &rect, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height % h, 0);
    EXPECT_EQ(rect.bottom - rect.top, height);
    EXPECT_LE(rect.right - rect.left, width);
    int lines = height / h;
    EXPECT_GT(lines, previousLines);
    previousLines = lines;
  }
  EXPECT_GE(previousLines, 3);
  // DT_CALCRECT drew nothing.
  EXPECT_FALSE(HasInk(surface.surface(), kWhite));
  // Drawn, the ink stays in the rectangle, with ink on each of its lines.
  RECT box{4, 2, 64, std::int16_t(2 + previousLines * h)};
  DrawText(surface.dc(), text, -1, &box, DT_WORDBREAK);
  RECT ink = InkBox(surface.surface(), kWhite);
  EXPECT_TRUE(Within(ink, box)) << ink;
  for (int line = 0; line < previousLines; ++line) {
    bool inked = false;
    for (int y = box.top + line * h; y < box.top + (line + 1) * h; ++y) {
      for (int x = box.left; x < box.right; ++x) inked |= surface.surface().pixel(x, y) != kWhite;
    }
    EXPECT_TRUE(inked) << "line " << line;
  }
}

TEST_F(GdiDrawText, AWrappedLineFillsTheWidthExactlyAndItsEndingSpacesTakeNoRoom) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    std::vector<const char*> lines;  // as shown, so the widest gives DT_CALCRECT's width
  };
  const Case cases[] = {
      {"exactly the text's width", "Protect the screen", extent("Protect the screen"),
       {"Protect the screen"}},
      {"a pixel less", "Protect the screen", extent("Protect the screen") - 1,
       {"Protect the", "screen"}},
      {"the spaces after a full line", "ab cd   ef", extent("ab cd"), {"ab cd", "ef"}},
      {"a space that fits is not shown", "ab cd ef", extent("ab cd ") + 1, {"ab cd", "ef"}},
  };
  const int h = lineHeight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int widest = 0;
    for (const char* line : c.lines) widest = std::max(widest, extent(line));
    TestSurface surface(1, 1, PixelFormat::kXrgb32);
    SelectedFontFor font(surface.dc(), -11);
    RECT rect{0, 0, std::int16_t(c.width), 0};
    EXPECT_EQ(DrawText(surface.dc(), c.text, -1, &rect, DT_WORDBREAK | DT_CALCRECT),
              int(c.lines.size()) * h);
    EXPECT_EQ(rect.right, widest);
  }
}

TEST_F(GdiDrawText, LinesBreakAtNewlinesAndWithinOverlongWords) {
  const int h = lineHeight();
  struct Case {
    const char* name;
    const char* text;
    UINT format;
    int width;
    int lines;
  };
  const Case cases[] = {
      {"newlines without word break", "One\nTwo\r\nThree", DT_LEFT, 100, 3},
      {"newlines ignored on a single line", "One\nTwo", DT_SINGLELINE, 100, 1},
      {"a word wider than the line", "Unbreakable", DT_WORDBREAK, 20, 0},
      {"Japanese breaks between characters", "\x93\xfa\x96\x7b\x93\xfa\x96\x7b", DT_WORDBREAK,
       25, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface surface(kWidth, kHeight, PixelFormat::kXrgb32, Pixels(kWidth * kHeight, kWhite));
    SelectedFontFor font(surface.dc(), -11);
    RECT rect{0, 0, std::int16_t(c.width), 0};
    int height = DrawText(surface.dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
    if (c.lines > 0) {
      EXPECT_EQ(height, c.lines * h);
    } else {
      EXPECT_GE(height, 2 * h);
      EXPECT_LE(rect.right, c.width);
    }
  }
  // Without DT_NOCLIP the text stays in its rectangle even when it does not fit.
  auto clipped = draw("Unbreakable", RECT{10, 5, 30, 12}, DT_SINGLELINE);
  EXPECT_TRUE(Within(InkBox(clipped->surface(), kWhite), RECT{10, 5, 30, 12}));
  auto unclipped = draw("Unbreakable", RECT{10, 5, 30, 12}, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox(unclipped->surface(), kWhite).right, 30);
}

}  // namespace
