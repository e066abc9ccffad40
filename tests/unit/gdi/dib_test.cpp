// SetDIBits: every depth it takes, bottom-up rows padded to 32 bits, the scan range, RLE8
// streams into a black-filled bitmap (malformed ones included), headers it refuses, and
// colour matching through the DC's palette on the palette screen.
#include <cstring>

#include "gdi_fixture.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// A packed DIB: header, colour table, then the pixel data.
struct Dib {
  std::vector<std::uint8_t> bytes;

  Dib(int width, int height, int bitCount, std::vector<RGBQUAD> colors,
      std::vector<std::uint8_t> pixels, DWORD compression = BI_RGB) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitCount);
    header.biCompression = compression;
    header.biSizeImage = DWORD(pixels.size());
    header.biClrUsed = DWORD(colors.size());
    append(&header, sizeof header);
    append(colors.data(), colors.size() * sizeof(RGBQUAD));
    pixelOffset = bytes.size();
    append(pixels.data(), pixels.size());
  }

  BITMAPINFOHEADER& header() { return *reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()); }
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  const std::uint8_t* pixels() const { return bytes.data() + pixelOffset; }

  std::size_t pixelOffset = 0;

 private:
  void append(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
};

constexpr RGBQUAD Quad(BYTE red, BYTE green, BYTE blue) { return RGBQUAD{blue, green, red, 0}; }

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOdd = RGB(0x30, 0x20, 0x10);

class GdiDib : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    window_ = std::make_unique<TestSurface>(8, 8, screenPixelFormat());
  }
  void TearDown() override {
    target_.reset();
    window_.reset();
    GdiTest::TearDown();
  }

  // A bitmap of the screen's format, filled black, as the sheet is before its bits are set.
  HDC Target(int width, int height) {
    target_ = std::make_unique<MemoryBitmap>(window_->dc(),
                                             CreateCompatibleBitmap(window_->dc(), width, height));
    RECT whole{0, 0, std::int16_t(width), std::int16_t(height)};
    FillRect(target_->dc(), &whole, HBRUSH(GetStockObject(BLACK_BRUSH)));
    return target_->dc();
  }

  int Set(const Dib& dib, UINT start = 0, UINT count = 0xFFFF) {
    return SetDIBits(target_->dc(), target_->bitmap(), start, count, dib.pixels(), dib.info(),
                     DIB_RGB_COLORS);
  }

  std::unique_ptr<TestSurface> window_;
  std::unique_ptr<MemoryBitmap> target_;
};

struct DepthCase {
  const char* name;
  Dib dib;
  std::vector<COLORREF> expected;  // 3 × 2, top row first
};

TEST_F(GdiDib, EachDepthBottomRowFirst) {
  const std::vector<RGBQUAD> two = {Quad(255, 0, 0), Quad(0, 0, 255)};
  std::vector<RGBQUAD> sixteen(16, Quad(0, 0, 0));
  sixteen[0x3] = Quad(0, 255, 0);
  sixteen[0xC] = Quad(0x30, 0x20, 0x10);
  const DepthCase cases[] = {
      // Rows of 1 bit per pixel, high bit first, each padded to 4 bytes.
      {"1 bit",
       Dib(3, 2, 1, two, {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}),
       {kRed, kBlue, kRed, kBlue, kRed, kBlue}},
      {"4 bits",
       Dib(3, 2, 4, sixteen, {0x3C, 0x30, 0, 0, 0xC3, 0x00, 0, 0}),
       {kOdd, kGreen, kBlack, kGreen, kOdd, kGreen}},
      {"8 bits",
       Dib(3, 2, 8, {Quad(0, 0, 0), Quad(255, 255, 255), Quad(0x30, 0x20, 0x10)},
           {1, 2, 0, 0, 2, 1, 1, 0}),
       {kOdd, kWhite, kWhite, kWhite, kOdd, kBlack}},
      // 24 bits: blue, green, red per pixel.
      {"24 bits",
       Dib(3, 2, 24, {}, {0,    0,    255,  0,   255, 0,   255, 0, 0, 0, 0, 0,  //
                          0x10, 0x20, 0x30, 255, 255, 255, 0,   0, 0, 0, 0, 0}),
       {kOdd, kWhite, kBlack, kRed, kGreen, kBlue}},
      // A 24-bit DIB's colour table is only a hint; the pixels carry their colours.
      {"24 bits with a colour table",
       Dib(3, 2, 24, {Quad(1, 2, 3), Quad(4, 5, 6)},
           {0,    0,    255,  0,   255, 0,   255, 0, 0, 0, 0, 0,  //
            0x10, 0x20, 0x30, 255, 255, 255, 0,   0, 0, 0, 0, 0}),
       {kOdd, kWhite, kBlack, kRed, kGreen, kBlue}},
      // Indices past a short colour table are black.
      {"index past the table",
       Dib(3, 2, 8, {Quad(0, 0, 255)}, {0, 5, 0, 0, 200, 0, 0, 0}),
       {kBlack, kBlue, kBlue, kBlue, kBlack, kBlue}},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    HDC dc = Target(3, 2);
    EXPECT_EQ(Set(c.dib), 2);
    EXPECT_EQ(ReadColors(dc, 3, 2), c.expected);
  }
}

TEST_F(GdiDib, ScanRangeAndSizeMismatch) {
  // Scan 1 only: the top row of a 3-row DIB lands on the bitmap's top row.
  Dib dib(1, 3, 8, {Quad(0, 0, 0), Quad(255, 0, 0), Quad(0, 0, 255)}, {2, 0, 0, 0});
  HDC dc = Target(2, 3);
  EXPECT_EQ(Set(dib, 1, 1), 1);
  EXPECT_EQ(ReadColors(dc, 2, 3),
            (std::vector<COLORREF>{kBlack, kBlack, kBlue, kBlack, kBlack, kBlack}));
  // A DIB wider than the bitmap is clipped to it.
  Dib wide(3, 1, 8, {Quad(0, 0, 0), Quad(255, 0, 0)}, {1, 1, 1, 0});
  dc = Target(2, 1);
  EXPECT_EQ(Set(wide), 1);
  EXPECT_EQ(ReadColors(dc, 2, 1), (std::vector<COLORREF>{kRed, kRed}));
}

TEST_F(GdiDib, RefusedHeadersLeaveTheBitmapAlone) {
  struct Refused {
    const char* name;
    void (*spoil)(BITMAPINFOHEADER&);
  };
  const Refused cases[] = {
      {"core header size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
      {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
      {"16 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
      {"RLE4", [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE4; }},
      {"more colours than the depth has", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }},
      {"zero width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
      {"top-down", [](BITMAPINFOHEADER& h) { h.biHeight = -2; }},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    Dib dib(2, 2, 8, {Quad(0, 0, 0), Quad(255, 0, 0)}, {1, 1, 0, 0, 1, 1, 0, 0});
    c.spoil(dib.header());
    HDC dc = Target(2, 2);
    EXPECT_EQ(Set(dib), 0);
    EXPECT_EQ(ReadColors(dc, 2, 2), std::vector<COLORREF>(4, kBlack));
  }
  Dib dib(2, 2, 8, {Quad(0, 0, 0), Quad(255, 0, 0)}, {1, 1, 0, 0, 1, 1, 0, 0});
  Target(2, 2);
  EXPECT_EQ(
      SetDIBits(target_->dc(), target_->bitmap(), 0, 2, dib.pixels(), dib.info(), DIB_PAL_COLORS),
      0);
}

struct RleCase {
  const char* name;
  std::vector<std::uint8_t> stream;
  DWORD sizeImage;  // as the header states it
  int result;
  std::vector<COLORREF> expected;  // 3 × 2, top row first
};

// RLE8 over a white bitmap: uncoded pixels and everything after a fault end up black.
TEST_F(GdiDib, Rle8LeavesWhatItDoesNotCodeBlack) {
  const std::vector<RGBQUAD> colors = {Quad(0, 0, 0), Quad(255, 0, 0), Quad(0, 0, 255)};
  constexpr COLORREF B = kBlack;
  const RleCase cases[] = {
      {"runs and end of line", {3, 1, 0, 0, 0, 3, 2, 1, 2, 0, 0, 1}, 12, 2,
       {kBlue, kRed, kBlue, kRed, kRed, kRed}},
      {"delta leaves pixels black", {1, 1, 0, 2, 1, 1, 1, 2, 0, 1}, 10, 2,
       {B, B, kBlue, kRed, B, B}},
      {"row ended early", {1, 2, 0, 0, 2, 1, 0, 1}, 8, 2, {kRed, kRed, B, kBlue, B, B}},
      {"run past the row stops there", {2, 1, 2, 2, 0, 0, 3, 2, 0, 1}, 10, 0,
       {B, B, B, kRed, kRed, B}},
      {"size smaller than the stream", {3, 1, 0, 0, 3, 2, 0, 1}, 4, 0, {B, B, B, kRed, kRed, kRed}},
      {"bytes after the end of bitmap unread", {3, 1, 0, 1, 3, 2, 3, 2}, 8, 2,
       {B, B, B, kRed, kRed, kRed}},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dib dib(3, 2, 8, colors, c.stream, BI_RLE8);
    dib.header().biSizeImage = c.sizeImage;
    HDC dc = Target(3, 2);
    const RECT whole{0, 0, 3, 2};
    FillRect(dc, &whole, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(Set(dib), c.result);
    EXPECT_EQ(ReadColors(dc, 3, 2), c.expected);
  }
  Dib unsized(3, 2, 8, colors, {3, 1, 0, 1}, BI_RLE8);
  unsized.header().biSizeImage = 0;
  HDC dc = Target(3, 2);
  EXPECT_EQ(Set(unsized), 0);
  EXPECT_EQ(ReadColors(dc, 3, 2), std::vector<COLORREF>(6, kBlack));
}

// On the palette screen DIB colours take the nearest entry of the DC's logical palette,
// placed where the realisation put it; without one they take the nearest static colour.
TEST_F(GdiDib, PaletteScreenMatchesThroughTheSelectedPalette) {
  setScreenFormat(ScreenFormat::kPalette8);
  window_ = std::make_unique<TestSurface>(8, 8, PixelFormat::kIndex8);
  Dib dib(2, 1, 8, {Quad(0x30, 0x20, 0x10), Quad(0x31, 0x21, 0x12)}, {0, 1, 0, 0});

  Target(2, 1);
  EXPECT_EQ(Set(dib), 1);
  // Without a palette of its own, the DC matches to the static colours: black is nearest.
  EXPECT_EQ(ReadColors(target_->dc(), 2, 1), (std::vector<COLORREF>{kBlack, kBlack}));

  LOGPALETTE one{0x300, 1, {{0x30, 0x20, 0x10, 0}}};
  HPALETTE palette = CreatePalette(&one);
  HPALETTE old = SelectPalette(target_->dc(), palette, FALSE);
  EXPECT_EQ(RealizePalette(target_->dc()), 1u);
  EXPECT_EQ(Set(dib), 1);
  EXPECT_EQ(ReadColors(target_->dc(), 2, 1), (std::vector<COLORREF>{kOdd, kOdd}));
  SelectPalette(target_->dc(), old, FALSE);
  DeleteObject(palette);
}

}  // namespace
