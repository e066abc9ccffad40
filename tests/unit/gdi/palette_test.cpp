// Logical palettes: entries kept as given, selection and deletion, realisation into the
// system palette of the palette screen (and none on true colour), and the colour matching
// that follows from it.
#include <array>
#include <cstring>

#include "gdi_fixture.h"

namespace {

// A LOGPALETTE with room for its entries, as the program allocates one.
struct PaletteBlock {
  explicit PaletteBlock(std::vector<PALETTEENTRY> entries)
      : bytes(8 + 4 * entries.size()) {
    auto* palette = reinterpret_cast<LOGPALETTE*>(bytes.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = WORD(entries.size());
    std::memcpy(bytes.data() + 4, entries.data(), entries.size() * sizeof(PALETTEENTRY));
  }
  const LOGPALETTE* get() const { return reinterpret_cast<const LOGPALETTE*>(bytes.data()); }
  std::vector<std::uint8_t> bytes;
};

// Red, green, blue and flags, in that order.
std::array<int, 4> Fields(PALETTEENTRY entry) {
  return {entry.peRed, entry.peGreen, entry.peBlue, entry.peFlags};
}

class GdiPalettes : public GdiTest {};

TEST_F(GdiPalettes, EntriesAreKeptAsGiven) {
  // Colour-table entry blue 0x10, green 0x20, red 0x30 as the renderer turns it into an entry.
  PaletteBlock block({{0, 0, 0, 0}, {0x30, 0x20, 0x10, 0}});
  HPALETTE palette = CreatePalette(block.get());
  ASSERT_TRUE(palette);
  PALETTEENTRY entries[3] = {};
  EXPECT_EQ(GetPaletteEntries(palette, 0, 3, entries), 2u);
  EXPECT_EQ(Fields(entries[1]), (std::array<int, 4>{0x30, 0x20, 0x10, 0}));
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 2u);
  WORD count = 0;
  EXPECT_EQ(GetObject(HGDIOBJ(palette), sizeof count, &count), int(sizeof count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(0x2F, 0x22, 0x11)), 1u);

  // On true colour, PALETTEINDEX takes the entry's colour.
  TestSurface window(1, 1, PixelFormat::kXrgb32);
  HPALETTE old = SelectPalette(window.dc(), palette, FALSE);
  EXPECT_EQ(old, HPALETTE(GetStockObject(DEFAULT_PALETTE)));
  SetPixel(window.dc(), 0, 0, PALETTEINDEX(1));
  EXPECT_EQ(window.surface().pixel(0, 0), 0x00302010u);
  SelectPalette(window.dc(), old, FALSE);
  EXPECT_TRUE(DeleteObject(palette));
}

TEST_F(GdiPalettes, TiedEntriesGiveTheFirst) {
  struct Case {
    const char* name;
    std::vector<PALETTEENTRY> entries;
    COLORREF colour;
    UINT expected;
  };
  const Case cases[] = {
      {"the same colour twice", {{50, 50, 50, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}}, RGB(9, 9, 9), 1},
      {"either side, lower first", {{50, 50, 50, 0}, {0, 0, 0, 0}, {20, 20, 20, 0}},
       RGB(10, 10, 10), 1},
      {"either side, higher first", {{50, 50, 50, 0}, {20, 20, 20, 0}, {0, 0, 0, 0}},
       RGB(10, 10, 10), 1},
      {"one channel each way", {{0, 0, 40, 0}, {40, 0, 0, 0}, {0, 0, 40, 0}}, RGB(20, 0, 20), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaletteBlock block(c.entries);
    HPALETTE palette = CreatePalette(block.get());
    EXPECT_EQ(GetNearestPaletteIndex(palette, c.colour), c.expected);
    DeleteObject(palette);
  }
}

TEST_F(GdiPalettes, BadDescriptionsAreRefused) {
  PaletteBlock block({{1, 2, 3, 0}});
  auto* bytes = const_cast<LOGPALETTE*>(block.get());
  bytes->palVersion = 0x200;
  EXPECT_FALSE(CreatePalette(bytes));
  bytes->palVersion = 0x300;
  bytes->palNumEntries = 0;
  EXPECT_FALSE(CreatePalette(bytes));
  EXPECT_FALSE(CreatePalette(nullptr));
}

TEST_F(GdiPalettes, SelectedPaletteCannotBeDeleted) {
  PaletteBlock block({{1, 2, 3, 0}});
  HPALETTE palette = CreatePalette(block.get());
  HDC first = CreateCompatibleDC(HDC());
  HDC second = CreateCompatibleDC(HDC());
  SelectPalette(first, palette, FALSE);
  SelectPalette(second, palette, FALSE);
  EXPECT_FALSE(DeleteObject(palette));
  DeleteDC(first);
  EXPECT_FALSE(DeleteObject(palette));
  SelectPalette(second, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
  EXPECT_TRUE(DeleteObject(palette));
  EXPECT_FALSE(DeleteObject(HPALETTE(GetStockObject(DEFAULT_PALETTE))));
  DeleteDC(second);
}

TEST_F(GdiPalettes, TrueColourRealisesNothing) {
  PaletteBlock block({{0x30, 0x20, 0x10, 0}});
  HPALETTE palette = CreatePalette(block.get());
  TestSurface window(1, 1, PixelFormat::kXrgb32);
  SelectPalette(window.dc(), palette, FALSE);
  std::uint32_t before = systemPaletteXrgb(10);
  EXPECT_EQ(RealizePalette(window.dc()), 0u);
  EXPECT_EQ(systemPaletteXrgb(10), before);
  EXPECT_EQ(GetDeviceCaps(window.dc(), RASTERCAPS) & RC_PALETTE, 0);
  EXPECT_EQ(GetDeviceCaps(window.dc(), BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(window.dc(), SIZEPALETTE), 0);
  SelectPalette(window.dc(), HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
}

class GdiPaletteScreen : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    setScreenFormat(ScreenFormat::kPalette8);
  }
};

TEST_F(GdiPaletteScreen, ReportsItsPalette) {
  TestSurface window(1, 1, PixelFormat::kIndex8);
  EXPECT_EQ(GetDeviceCaps(window.dc(), RASTERCAPS) & RC_PALETTE, RC_PALETTE);
  EXPECT_EQ(GetDeviceCaps(window.dc(), BITSPIXEL), 8);
  EXPECT_EQ(GetDeviceCaps(window.dc(), SIZEPALETTE), 256);
  EXPECT_EQ(GetDeviceCaps(window.dc(), NUMCOLORS), 20);
  // The static colours sit at both ends.
  EXPECT_EQ(systemPaletteXrgb(0), 0x000000u);
  EXPECT_EQ(systemPaletteXrgb(9), 0xA6CAF0u);
  EXPECT_EQ(systemPaletteXrgb(246), 0xFFFBF0u);
  EXPECT_EQ(systemPaletteXrgb(255), 0xFFFFFFu);
}

TEST_F(GdiPaletteScreen, RealisationClaimsFreeEntriesOnce) {
  TestSurface window(1, 1, PixelFormat::kIndex8);
  // Black and white are static colours already; the other two need free entries.
  PaletteBlock block({{0, 0, 0, 0}, {0x30, 0x20, 0x10, 0}, {255, 255, 255, 0}, {1, 2, 3, 0}});
  HPALETTE palette = CreatePalette(block.get());
  SelectPalette(window.dc(), palette, FALSE);
  EXPECT_EQ(RealizePalette(window.dc()), 2u);
  EXPECT_EQ(systemPaletteXrgb(10), 0x302010u);
  EXPECT_EQ(systemPaletteXrgb(11), 0x010203u);
  EXPECT_EQ(RealizePalette(window.dc()), 0u);

  // PALETTEINDEX and PALETTERGB find the realised entries; a plain RGB colour takes the
  // nearest static colour instead.
  SetPixel(window.dc(), 0, 0, PALETTEINDEX(1));
  EXPECT_EQ(window.surface().pixel(0, 0), 10u);
  SetPixel(window.dc(), 0, 0, PALETTERGB(1, 2, 4));
  EXPECT_EQ(window.surface().pixel(0, 0), 11u);
  SetPixel(window.dc(), 0, 0, RGB(0x30, 0x20, 0x10));
  EXPECT_EQ(window.surface().pixel(0, 0), 0u);

  SelectPalette(window.dc(), HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
}

TEST_F(GdiPaletteScreen, ForegroundTakesOverAndBackgroundFillsIn) {
  TestSurface window(1, 1, PixelFormat::kIndex8);
  PaletteBlock first({{10, 10, 10, 0}, {20, 20, 20, 0}});
  PaletteBlock second({{30, 30, 30, 0}});
  HPALETTE a = CreatePalette(first.get());
  HPALETTE b = CreatePalette(second.get());
  HDC other = CreateCompatibleDC(window.dc());

  SelectPalette(window.dc(), a, FALSE);
  EXPECT_EQ(RealizePalette(window.dc()), 2u);
  // In the background, b takes a free entry and leaves a's alone.
  SelectPalette(other, b, TRUE);
  EXPECT_EQ(RealizePalette(other), 1u);
  EXPECT_EQ(systemPaletteXrgb(10), 0x0A0A0Au);
  EXPECT_EQ(systemPaletteXrgb(11), 0x141414u);
  EXPECT_EQ(systemPaletteXrgb(12), 0x1E1E1Eu);
  // In the foreground, b starts from the first free entry again.
  SelectPalette(other, b, FALSE);
  EXPECT_EQ(RealizePalette(other), 1u);
  EXPECT_EQ(systemPaletteXrgb(10), 0x1E1E1Eu);

  DeleteDC(other);
  SelectPalette(window.dc(), HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(a);
  DeleteObject(b);
}

TEST_F(GdiPaletteScreen, ColoursPastTheFreeEntriesTakeTheNearest) {
  TestSurface window(1, 1, PixelFormat::kIndex8);
  std::vector<PALETTEENTRY> entries;
  for (int i = 0; i < 240; ++i) entries.push_back({BYTE(i), 1, 7, 0});
  PaletteBlock block(entries);
  HPALETTE palette = CreatePalette(block.get());
  SelectPalette(window.dc(), palette, FALSE);
  EXPECT_EQ(RealizePalette(window.dc()), 236u);
  // Entry 239 found no free entry; its nearest is entry 235's, the last one placed.
  SetPixel(window.dc(), 0, 0, PALETTEINDEX(239));
  EXPECT_EQ(window.surface().pixel(0, 0), 245u);
  SelectPalette(window.dc(), HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
}

}  // namespace
