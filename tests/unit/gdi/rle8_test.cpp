// The RLE8 decoder on its own: each escape, and each malformed stream stopping where it goes
// wrong with the runs before it kept. Streams live in buffers of their exact size so that
// the sanitizer build catches any read past them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/rle8.h"

namespace {

constexpr int kWidth = 4;
constexpr int kHeight = 3;
constexpr int kUntouched = -1;

// The picture as decoded, scan 0 first; kUntouched where no run wrote.
class Grid final : public Rle8Sink {
 public:
  Grid() : pixels_(kWidth * kHeight, kUntouched) {}

  void fill(int scan, int x, std::uint8_t index, int count) override {
    for (int i = 0; i < count; ++i) at(scan, x + i) = index;
  }
  void copy(int scan, int x, const std::uint8_t* indices, int count) override {
    for (int i = 0; i < count; ++i) at(scan, x + i) = indices[i];
  }

  const std::vector<int>& pixels() const { return pixels_; }

 private:
  int& at(int scan, int x) {
    // A run the decoder let through must lie inside the picture.
    EXPECT_TRUE(scan >= 0 && scan < kHeight && x >= 0 && x < kWidth) << scan << "," << x;
    static int discard;
    if (scan < 0 || scan >= kHeight || x < 0 || x >= kWidth) return discard;
    return pixels_[std::size_t(scan * kWidth + x)];
  }

  std::vector<int> pixels_;
};

struct Rle8Case {
  const char* name;
  std::vector<std::uint8_t> stream;
  Rle8Result result;
  std::vector<int> pixels;  // scan 0 first
};

constexpr int U = kUntouched;

TEST(GdiRle8, EscapesAndMalformedStreams) {
  const Rle8Case cases[] = {
      {"encoded runs", {3, 5, 1, 6, 0, 1}, Rle8Result::kEndOfBitmap,
       {5, 5, 5, 6, U, U, U, U, U, U, U, U}},
      {"end of line", {2, 7, 0, 0, 1, 9, 0, 1}, Rle8Result::kEndOfBitmap,
       {7, 7, U, U, 9, U, U, U, U, U, U, U}},
      {"delta right and up", {1, 1, 0, 2, 2, 1, 1, 4, 0, 1}, Rle8Result::kEndOfBitmap,
       {1, U, U, U, U, U, U, 4, U, U, U, U}},
      {"absolute run, odd, padded", {0, 3, 10, 11, 12, 0, 1, 6, 0, 1}, Rle8Result::kEndOfBitmap,
       {10, 11, 12, 6, U, U, U, U, U, U, U, U}},
      {"absolute run, even", {0, 4, 1, 2, 3, 4, 0, 1}, Rle8Result::kEndOfBitmap,
       {1, 2, 3, 4, U, U, U, U, U, U, U, U}},
      {"every row, then end of bitmap", {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 1},
       Rle8Result::kEndOfBitmap, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
      {"nothing read after end of bitmap", {1, 8, 0, 1, 1, 9}, Rle8Result::kEndOfBitmap,
       {8, U, U, U, U, U, U, U, U, U, U, U}},
      {"odd run last without its pad", {0, 3, 1, 2, 3}, Rle8Result::kTruncated,
       {1, 2, 3, U, U, U, U, U, U, U, U, U}},
      {"empty stream", {}, Rle8Result::kTruncated, std::vector<int>(12, U)},
      {"no end of bitmap", {2, 4}, Rle8Result::kTruncated, {4, 4, U, U, U, U, U, U, U, U, U, U}},
      {"half a code", {2, 4, 1}, Rle8Result::kTruncated, {4, 4, U, U, U, U, U, U, U, U, U, U}},
      {"absolute run cut short", {1, 4, 0, 3, 7, 7}, Rle8Result::kTruncated,
       {4, U, U, U, U, U, U, U, U, U, U, U}},
      {"delta cut short", {1, 4, 0, 2, 1}, Rle8Result::kTruncated,
       {4, U, U, U, U, U, U, U, U, U, U, U}},
      {"run past the row", {2, 4, 3, 5, 0, 1}, Rle8Result::kMalformed,
       {4, 4, U, U, U, U, U, U, U, U, U, U}},
      {"absolute run past the row", {1, 4, 0, 4, 1, 2, 3, 4, 0, 1}, Rle8Result::kMalformed,
       {4, U, U, U, U, U, U, U, U, U, U, U}},
      {"run past the picture", {0, 0, 0, 0, 1, 4, 0, 0, 1, 5, 0, 1}, Rle8Result::kMalformed,
       {U, U, U, U, U, U, U, U, 4, U, U, U}},
      {"delta past the right end", {2, 4, 0, 2, 3, 0, 1, 5}, Rle8Result::kMalformed,
       {4, 4, U, U, U, U, U, U, U, U, U, U}},
      {"delta past the top", {2, 4, 0, 2, 0, 3, 1, 5}, Rle8Result::kMalformed,
       {4, 4, U, U, U, U, U, U, U, U, U, U}},
      {"delta to the row end, then a run", {0, 2, 4, 0, 1, 5}, Rle8Result::kMalformed,
       std::vector<int>(12, U)},
  };
  for (const Rle8Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A heap copy of exactly the stream's size, for the sanitizer.
    std::vector<std::uint8_t> exact(c.stream.begin(), c.stream.end());
    Grid grid;
    EXPECT_EQ(decodeRle8(exact, kWidth, kHeight, grid), c.result);
    EXPECT_EQ(grid.pixels(), c.pixels);
  }
}

}  // namespace
