// RLE8 decoding: encoded runs (count, index) and the escapes after a 0 byte: 0 end of line,
// 1 end of bitmap, 2 delta (right, up), 3 to 255 an absolute run padded to a word. A run is
// never clipped or wrapped: the first one that does not fit ends the decoding.
#include "platform/gdi/rle8.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

}  // namespace

Rle8Result decodeRle8(std::span<const std::uint8_t> data, int width, int height, Rle8Sink& sink) {
  std::size_t at = 0;
  int x = 0;
  int scan = 0;
  auto fits = [&](int count) { return scan < height && count <= width - x; };
  while (data.size() - at >= 2) {
    std::uint8_t first = data[at];
    std::uint8_t second = data[at + 1];
    at += 2;
    if (first != kEscape) {
      if (!fits(first)) return Rle8Result::kMalformed;
      sink.fill(scan, x, second, first);
      x += first;
      continue;
    }
    switch (second) {
      case kEndOfLine:
        x = 0;
        ++scan;
        break;
      case kEndOfBitmap:
        return Rle8Result::kEndOfBitmap;
      case kDelta: {
        if (data.size() - at < 2) return Rle8Result::kTruncated;
        int right = data[at];
        int up = data[at + 1];
        at += 2;
        if (right > width - x || up >= height - scan) return Rle8Result::kMalformed;
        x += right;
        scan += up;
        break;
      }
      default: {
        if (data.size() - at < second) return Rle8Result::kTruncated;
        if (!fits(second)) return Rle8Result::kMalformed;
        sink.copy(scan, x, data.data() + at, second);
        x += second;
        // An odd run is followed by one pad byte; it may be missing at the very end.
        at += std::min<std::size_t>(second + (second & 1), data.size() - at);
        break;
      }
    }
  }
  return Rle8Result::kTruncated;
}
