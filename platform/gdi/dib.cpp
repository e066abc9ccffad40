// SetDIBits: device-independent bitmaps of 1, 4, 8 (uncompressed or RLE8) and 24 bits per
// pixel, bottom-up, with a 40-byte (or longer) header, into a device bitmap. The DIB's top
// row lands on the bitmap's top row. RLE4, top-down DIBs and DIB_PAL_COLORS are refused.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "platform/gdi/color_match.h"
#include "platform/gdi/gdi_state.h"
#include "platform/gdi/rle8.h"

namespace {

constexpr DWORD kMinHeaderSize = sizeof(BITMAPINFOHEADER);
// Longer headers of later versions keep the same first 40 bytes.
constexpr DWORD kMaxHeaderSize = 124;

struct DibLayout {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  bool rle8 = false;
  std::size_t imageSize = 0;
  std::size_t stride = 0;
  int colorCount = 0;
};

bool readLayout(const BITMAPINFOHEADER& header, DibLayout& layout) {
  if (header.biSize < kMinHeaderSize || header.biSize > kMaxHeaderSize) return false;
  if (header.biWidth < 1 || header.biWidth > Surface::kMaxSide) return false;
  if (header.biHeight < 1 || header.biHeight > Surface::kMaxSide) return false;
  if (header.biPlanes != 1) return false;
  int bits = header.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  bool rle8 = header.biCompression == BI_RLE8;
  if (header.biCompression != BI_RGB && !(rle8 && bits == 8)) return false;
  int tableSize = bits <= 8 ? 1 << bits : 0;
  // A 24-bit DIB may carry a colour table as a hint for palette devices; its pixels ignore it.
  if (bits <= 8 && header.biClrUsed > DWORD(tableSize)) return false;
  // A compressed stream has no length of its own but the header's.
  if (rle8 && header.biSizeImage == 0) return false;
  layout.width = int(header.biWidth);
  layout.height = int(header.biHeight);
  layout.bitCount = bits;
  layout.rle8 = rle8;
  layout.imageSize = header.biSizeImage;
  layout.stride = (std::size_t(layout.width) * std::size_t(bits) + 31) / 32 * 4;
  layout.colorCount = bits <= 8 && header.biClrUsed != 0 ? int(header.biClrUsed) : tableSize;
  return true;
}

// The device value of every colour-table entry; indices past the table are black.
std::array<std::uint32_t, 256> deviceTable(const DeviceContext& dc, PixelFormat format,
                                           const BYTE* colors, int count) {
  std::array<std::uint32_t, 256> table{};
  table.fill(deviceColorOfDib(dc, format, 0));
  for (int i = 0; i < count; ++i) {
    RGBQUAD quad;
    std::memcpy(&quad, colors + std::size_t(i) * sizeof(RGBQUAD), sizeof quad);
    std::uint32_t xrgb = (std::uint32_t(quad.rgbRed) << 16) |
                         (std::uint32_t(quad.rgbGreen) << 8) | quad.rgbBlue;
    table[std::size_t(i)] = deviceColorOfDib(dc, format, xrgb);
  }
  return table;
}

void store(Surface& surface, int y, int x, std::uint32_t value) {
  if (surface.format() == PixelFormat::kXrgb32) {
    surface.row32(y)[x] = value;
  } else {
    surface.row(y)[x] = std::uint8_t(value);
  }
}

// Writes decoded rows of the DIB into the bitmap, clipped to it.
class DibWriter final : public Rle8Sink {
 public:
  DibWriter(Surface& surface, const DibLayout& layout, const std::array<std::uint32_t, 256>& table,
            const DeviceContext& dc, int firstScan, int endScan)
      : surface_(surface), layout_(layout), table_(table), dc_(dc), firstScan_(firstScan),
        endScan_(endScan) {}

  void fill(int scan, int x, std::uint8_t index, int count) override {
    int y = 0;
    int end = 0;
    if (!target(scan, x, count, y, end)) return;
    for (int column = x; column < end; ++column) store(surface_, y, column, table_[index]);
  }

  // Blackens a scan line, so that what a run-length stream skips or never reaches is black.
  void blacken(int scan) {
    int y = 0;
    int end = 0;
    if (!target(scan, 0, layout_.width, y, end)) return;
    const std::uint32_t black = deviceColorOfDib(dc_, surface_.format(), 0);
    for (int column = 0; column < end; ++column) store(surface_, y, column, black);
  }

  void copy(int scan, int x, const std::uint8_t* indices, int count) override {
    int y = 0;
    int end = 0;
    if (!target(scan, x, count, y, end)) return;
    for (int column = x; column < end; ++column) {
      store(surface_, y, column, table_[indices[column - x]]);
    }
  }

  // One uncompressed scan line.
  void row(int scan, const BYTE* data) {
    int y = 0;
    int end = 0;
    if (!target(scan, 0, layout_.width, y, end)) return;
    for (int x = 0; x < end; ++x) {
      std::uint32_t value;
      switch (layout_.bitCount) {
        case 1:
          value = table_[(data[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          value = table_[(data[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F];
          break;
        case 8:
          value = table_[data[x]];
          break;
        default: {
          const BYTE* p = data + std::size_t(x) * 3;
          std::uint32_t xrgb = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
          value = deviceColorOfDib(dc_, surface_.format(), xrgb);
          break;
        }
      }
      store(surface_, y, x, value);
    }
  }

 private:
  // The bitmap row of a DIB scan and the end of the columns that fit, or false.
  bool target(int scan, int x, int count, int& y, int& end) const {
    if (scan < firstScan_ || scan >= endScan_) return false;
    y = layout_.height - 1 - scan;
    end = std::min(x + count, surface_.width());
    return y < surface_.height() && x < end;
  }

  Surface& surface_;
  const DibLayout& layout_;
  const std::array<std::uint32_t, 256>& table_;
  const DeviceContext& dc_;
  int firstScan_;
  int endScan_;
};

}  // namespace

int SetDIBits(HDC handle, HBITMAP bitmap, UINT startScan, UINT numScans, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  DeviceContext* dc = findDc(handle);
  BitmapData* data = findData<BitmapData>(bitmap.value);
  if (!dc || !data || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER header;
  std::memcpy(&header, info, sizeof header);
  DibLayout layout;
  if (!readLayout(header, layout)) return 0;
  int firstScan = std::min<int>(startScan, layout.height);
  int endScan = std::min<int>(firstScan + numScans, layout.height);
  if (firstScan >= endScan) return 0;

  Surface& surface = *data->surface;
  auto table = deviceTable(*dc, surface.format(),
                           reinterpret_cast<const BYTE*>(info) + header.biSize, layout.colorCount);
  DibWriter writer(surface, layout, table, *dc, firstScan, endScan);
  // The scans lie bottom-up: scan s is row height - 1 - s.
  surface.markDamaged(0, layout.height - endScan, surface.width(), layout.height - firstScan);
  const auto* pixels = static_cast<const BYTE*>(bits);
  if (layout.rle8) {
    for (int scan = firstScan; scan < endScan; ++scan) writer.blacken(scan);
    Rle8Result result = decodeRle8(std::span(pixels, layout.imageSize), layout.width,
                                   layout.height, writer);
    return result == Rle8Result::kEndOfBitmap ? endScan - firstScan : 0;
  }
  // Uncompressed bits begin with scan line startScan.
  for (int scan = firstScan; scan < endScan; ++scan) {
    writer.row(scan, pixels + std::size_t(scan - firstScan) * layout.stride);
  }
  return endScan - firstScan;
}
