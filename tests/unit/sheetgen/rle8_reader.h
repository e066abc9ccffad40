// The tests' own RLE8 reader, written from the format alone, strict about what the sheet must
// hold: every row coded in full, no delta escape, no row ended early, the end-of-bitmap code
// right after the last row and nothing after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheet_check {

struct Rle8Result {
  bool ok = false;
  std::string error;
  std::vector<std::uint8_t> pixels;  // rows from the top
};

inline Rle8Result ReadRle8(const std::uint8_t* data, std::size_t size, int width, int height) {
  Rle8Result r;
  r.pixels.assign(std::size_t(width) * std::size_t(height), 0);
  auto fail = [&r](std::string why) {
    r.error = std::move(why);
    return r;
  };
  std::size_t pos = 0;
  for (int coded = 0; coded < height; ++coded) {
    const int y = height - 1 - coded;  // bottom-up
    int x = 0;
    for (;;) {
      if (pos + 2 > size) return fail("data ends inside row " + std::to_string(coded));
      const std::uint8_t count = data[pos];
      const std::uint8_t value = data[pos + 1];
      pos += 2;
      if (count > 0) {
        if (x + count > width) return fail("encoded run past the row's end");
        for (int i = 0; i < count; ++i) r.pixels[std::size_t(y) * width + x++] = value;
        continue;
      }
      if (value == 0 || value == 1) {
        if (x != width) return fail("row " + std::to_string(coded) + " ended early");
        const bool last = coded == height - 1;
        if (value == 1 && !last) return fail("end of bitmap before the last row");
        if (value == 0 && last) return fail("last row closed by end of line");
        break;
      }
      if (value == 2) return fail("delta escape");
      if (pos + value > size) return fail("absolute run past the data");
      if (x + value > width) return fail("absolute run past the row's end");
      for (int i = 0; i < value; ++i) r.pixels[std::size_t(y) * width + x++] = data[pos + i];
      pos += value + (value & 1);
    }
  }
  if (pos != size) return fail("bytes after the end of bitmap");
  r.ok = true;
  return r;
}

}  // namespace sheet_check
