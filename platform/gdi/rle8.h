// The decoder of 8-bit run-length DIB data. It reads only the bytes it is given and hands
// every run, already checked against the picture, to a sink; it never writes pixels itself.
#pragma once

#include <cstdint>
#include <span>

enum class Rle8Result : std::uint8_t {
  kEndOfBitmap,  // the stream closed with its end-of-bitmap code
  kTruncated,    // the bytes ran out first
  kMalformed,    // a run or a delta left the row or the picture
};

// Receives the runs of a picture `width` × `height`; scan 0 is the bottom row, as stored.
class Rle8Sink {
 public:
  virtual void fill(int scan, int x, std::uint8_t index, int count) = 0;
  virtual void copy(int scan, int x, const std::uint8_t* indices, int count) = 0;

 protected:
  ~Rle8Sink() = default;
};

// Decodes until the end-of-bitmap code, the end of the bytes, or the first run or delta that
// does not fit; runs before that point have reached the sink, nothing after it does.
Rle8Result decodeRle8(std::span<const std::uint8_t> data, int width, int height, Rle8Sink& sink);
