// SetDIBits on any packed DIB (1-, 4-, 8- and 24-bit rows, RLE8 streams, whatever the header
// says) into a small bitmap selected into a memory DC, and the RLE8 decoder on its own. The
// DIB is handed over in heap blocks sized as the header promises, so any read past what the
// header allows is caught; afterwards no pixel outside the scans asked for may have changed
// and no DC or object may be left alive.
//
// Input: flags, the bitmap's depth, width and height, startScan and numScans (16-bit,
// little-endian), a logical palette when the flags ask for one (count, then entries), and then
// the packed DIB.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/rle8.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr int kMaxBitmapSide = 64;
constexpr int kMaxPaletteEntries = 16;
// Larger promised pixel data is skipped: allocating it would only slow the run down.
constexpr std::size_t kMaxPixelBytes = std::size_t(1) << 20;
constexpr DWORD kMaxHeaderSize = 124;

enum Flag : BYTE {
  kPaletteScreen = 0x01,
  kLogicalPalette = 0x02,
  kPaletteColors = 0x04,  // DIB_PAL_COLORS, which is refused
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  BYTE byte() { return at_ < size_ ? data_[at_++] : 0; }
  WORD word() {
    BYTE low = byte();
    return WORD(low | (byte() << 8));
  }
  std::span<const std::uint8_t> rest() const { return {data_ + at_, size_ - at_}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A zeroed heap block of exactly `size` bytes holding the leading bytes of `from`.
std::unique_ptr<BYTE[]> block(std::span<const std::uint8_t> from, std::size_t size) {
  auto out = std::make_unique<BYTE[]>(size);
  if (!from.empty()) std::memcpy(out.get(), from.data(), std::min(size, from.size()));
  return out;
}

bool validSide(LONG side) { return side >= 1 && side <= Surface::kMaxSide; }

// The rows and columns of the DIB that SetDIBits may write, as the header and the call ask.
struct Band {
  int firstScan = 0;
  int endScan = 0;
  int width = 0;
  int height = 0;
};

Band bandOf(const BITMAPINFOHEADER& header, UINT startScan, UINT numScans) {
  if (!validSide(header.biWidth) || !validSide(header.biHeight)) return {};
  Band band{.width = int(header.biWidth), .height = int(header.biHeight)};
  band.firstScan = std::min<int>(startScan, band.height);
  band.endScan = std::min<int>(band.firstScan + numScans, band.height);
  return band;
}

// The info block that a caller who trusts the header hands over: the header's stated length
// and its colour table.
std::size_t infoBytesOf(const BITMAPINFOHEADER& header) {
  std::size_t headerSize =
      header.biSize >= sizeof(BITMAPINFOHEADER) && header.biSize <= kMaxHeaderSize
          ? header.biSize
          : sizeof(BITMAPINFOHEADER);
  int bits = header.biBitCount;
  std::size_t entries = bits == 1 || bits == 4 || bits == 8 ? std::size_t(1) << bits : 0;
  if (header.biClrUsed != 0) entries = std::min<DWORD>(header.biClrUsed, 256);
  return headerSize + entries * sizeof(RGBQUAD);
}

// The pixel bytes that caller hands over: the scans asked for, or the whole stream for RLE8;
// for a header that names no such layout, whatever the input holds.
std::size_t pixelBytesOf(const BITMAPINFOHEADER& header, const Band& band, std::size_t available) {
  if (header.biCompression == BI_RLE8) return header.biSizeImage;
  int bits = header.biBitCount;
  if (band.width == 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24)) return available;
  std::size_t stride = (std::size_t(band.width) * std::size_t(bits) + 31) / 32 * 4;
  return std::size_t(std::max(band.endScan - band.firstScan, 0)) * stride;
}

// Checks what the decoder promises its sink: every run lies inside the picture and, for a
// copied run, inside the input, and runs come in stored order without overlapping.
class CheckingSink final : public Rle8Sink {
 public:
  CheckingSink(std::span<const std::uint8_t> data, int width, int height)
      : data_(data), width_(width), height_(height) {}

  void fill(int scan, int x, std::uint8_t, int count) override { run(scan, x, count); }

  void copy(int scan, int x, const std::uint8_t* indices, int count) override {
    run(scan, x, count);
    FUZZ_CHECK(indices >= data_.data() && indices + count <= data_.data() + data_.size());
  }

 private:
  void run(int scan, int x, int count) {
    FUZZ_CHECK(count >= 1 && scan >= 0 && scan < height_ && x >= 0 && x + count <= width_);
    FUZZ_CHECK(scan > lastScan_ || (scan == lastScan_ && x >= lastEnd_));
    lastScan_ = scan;
    lastEnd_ = x + count;
  }

  std::span<const std::uint8_t> data_;
  int width_;
  int height_;
  int lastScan_ = -1;
  int lastEnd_ = 0;
};

std::vector<std::uint32_t> pixelsOf(const Surface& surface) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) pixels.push_back(surface.pixel(x, y));
  }
  return pixels;
}

HPALETTE makePalette(Input& input) {
  int count = 1 + input.byte() % kMaxPaletteEntries;
  std::vector<BYTE> bytes(offsetof(LOGPALETTE, palPalEntry) +
                          std::size_t(count) * sizeof(PALETTEENTRY));
  LOGPALETTE head{};
  head.palVersion = 0x300;
  head.palNumEntries = WORD(count);
  std::memcpy(bytes.data(), &head, offsetof(LOGPALETTE, palPalEntry));
  for (std::size_t i = offsetof(LOGPALETTE, palPalEntry); i < bytes.size(); ++i)
    bytes[i] = input.byte();
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(bytes.data()));
}

// gdi::liveObjects walks the whole handle tables, which would take most of each run; the tables'
// own live counts tell the same at once, so the walk only runs to name what was left.
void checkNothingLeft(std::size_t stockObjects) {
  const GdiState& state = gdiState();
  if (state.dcs.live() == 0 && state.objects.live() == stockObjects) return;
  gdi::LiveObjects live = gdi::liveObjects();
  std::fprintf(
      stderr, "left alive: %zu DCs, %zu bitmaps, %zu brushes, %zu pens, %zu fonts, %zu palettes\n",
      live.deviceContexts, live.bitmaps, live.brushes, live.pens, live.fonts, live.palettes);
  FUZZ_CHECK(live == gdi::LiveObjects{} && state.objects.live() == stockObjects);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::size_t stockObjects = gdiState().objects.live();
  Input input(data, size);
  BYTE flags = input.byte();
  static constexpr UINT kBitmapBits[] = {1, 8, 32};
  UINT bitmapBits = kBitmapBits[input.byte() % 3];
  int bitmapWidth = 1 + input.byte() % kMaxBitmapSide;
  int bitmapHeight = 1 + input.byte() % kMaxBitmapSide;
  UINT startScan = input.word();
  UINT numScans = input.word();
  UINT usage = (flags & kPaletteColors) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
  setScreenFormat((flags & kPaletteScreen) ? ScreenFormat::kPalette8 : ScreenFormat::kTrueColor);

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(bitmapWidth, bitmapHeight, 1, bitmapBits, nullptr);
  FUZZ_CHECK(dc && bitmap);
  HBITMAP oldBitmap = SelectObject(dc, bitmap);
  HPALETTE palette;
  HPALETTE oldPalette;
  if (flags & kLogicalPalette) {
    palette = makePalette(input);
    FUZZ_CHECK(palette);
    oldPalette = SelectPalette(dc, palette, FALSE);
  }

  std::span<const std::uint8_t> dib = input.rest();
  BITMAPINFOHEADER header{};
  if (!dib.empty()) std::memcpy(&header, dib.data(), std::min(dib.size(), sizeof header));
  Band band = bandOf(header, startScan, numScans);
  std::size_t infoBytes = infoBytesOf(header);
  std::span<const std::uint8_t> pixelsGiven = dib.subspan(std::min(infoBytes, dib.size()));
  std::size_t pixelBytes = pixelBytesOf(header, band, pixelsGiven.size());

  if (pixelBytes <= kMaxPixelBytes) {
    auto info = block(dib, infoBytes);
    auto bits = block(pixelsGiven, pixelBytes);
    Surface& surface = *findData<BitmapData>(bitmap.value)->surface;
    surface.fill(surface.format() == PixelFormat::kXrgb32 ? 0x00A5C3E1 : 1);
    std::vector<std::uint32_t> before = pixelsOf(surface);

    int written = SetDIBits(dc, bitmap, startScan, numScans, bits.get(),
                            reinterpret_cast<const BITMAPINFO*>(info.get()), usage);
    FUZZ_CHECK(written >= 0 && written <= band.endScan - band.firstScan);
    FUZZ_CHECK(usage == DIB_RGB_COLORS || written == 0);

    std::vector<std::uint32_t> after = pixelsOf(surface);
    for (int y = 0; y < surface.height(); ++y) {
      int scan = band.height - 1 - y;
      bool rowAsked = usage == DIB_RGB_COLORS && scan >= band.firstScan && scan < band.endScan;
      for (int x = 0; x < surface.width(); ++x) {
        std::size_t i = std::size_t(y) * std::size_t(surface.width()) + std::size_t(x);
        FUZZ_CHECK((rowAsked && x < band.width) || after[i] == before[i]);
      }
    }

    if (header.biCompression == BI_RLE8 && band.width != 0) {
      std::span<const std::uint8_t> stream(bits.get(), pixelBytes);
      CheckingSink sink(stream, band.width, band.height);
      Rle8Result result = decodeRle8(stream, band.width, band.height, sink);
      // SetDIBits reports the scans only for a stream that ends as it should.
      FUZZ_CHECK(written == 0 ||
                 (result == Rle8Result::kEndOfBitmap && written == band.endScan - band.firstScan));
    }
  }

  if (flags & kLogicalPalette) {
    FUZZ_CHECK(SelectPalette(dc, oldPalette, FALSE) == palette);
    FUZZ_CHECK(DeleteObject(palette));
  }
  FUZZ_CHECK(SelectObject(dc, oldBitmap) == bitmap);
  FUZZ_CHECK(DeleteDC(dc));
  FUZZ_CHECK(DeleteObject(bitmap));
  checkNothingLeft(stockObjects);
  return 0;
}
