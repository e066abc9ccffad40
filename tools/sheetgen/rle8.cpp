#include "tools/sheetgen/rle8.h"

#include <algorithm>

namespace sheetgen {

namespace {

constexpr int kMaxRun = 255;
// Shorter literal stretches cannot use absolute mode: 0 1 and 0 2 are escapes.
constexpr int kMinAbsolute = 3;

int RunLength(const std::uint8_t* row, int from, int width) {
  int n = 1;
  while (from + n < width && n < kMaxRun && row[from + n] == row[from]) ++n;
  return n;
}

// Where a literal stretch that starts at `from` should stop: before the next run of three
// equal pixels, which codes better as an encoded run.
int LiteralEnd(const std::uint8_t* row, int from, int width) {
  int end = from;
  while (end < width && end - from < kMaxRun) {
    if (end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
    ++end;
  }
  return end;
}

// One row's codes, without its closing escape.
void EncodeRle8Row(const std::uint8_t* row, int width, Bytes& out) {
  int x = 0;
  while (x < width) {
    const int run = RunLength(row, x, width);
    if (run >= 2) {
      out.push_back(std::uint8_t(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    const int end = LiteralEnd(row, x, width);
    const int count = std::max(end - x, 1);
    if (count < kMinAbsolute) {
      for (int i = 0; i < count; ++i) {
        out.push_back(1);
        out.push_back(row[x + i]);
      }
    } else {
      out.push_back(0);
      out.push_back(std::uint8_t(count));
      out.insert(out.end(), row + x, row + x + count);
      if (count % 2 != 0) out.push_back(0);  // absolute runs end on a 16-bit boundary
    }
    x += count;
  }
}

}  // namespace

Bytes EncodeRle8(const IndexImage& image) {
  Bytes out;
  for (int y = image.height - 1; y >= 0; --y) {
    EncodeRle8Row(&image.pixels[std::size_t(y) * std::size_t(image.width)], image.width, out);
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);
  }
  return out;
}

}  // namespace sheetgen
