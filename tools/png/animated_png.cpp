// The animation's chunks around the compressed data of each frame's own PNG.
#include "tools/png/animated_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace png {
namespace {

// PNG and APNG store integers with the highest byte first, whatever the machine's own order: 1000
// becomes 00 00 03 E8.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}

std::uint32_t get32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The length field counts the data alone, while the CRC covers the type and the data but not the
// length; so `start` is taken after the length is written.
void putChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
  put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The concatenated data of every chunk of `type` in a PNG file.
std::vector<std::uint8_t> chunkData(const std::vector<std::uint8_t>& file, const char type[4]) {
  std::vector<std::uint8_t> data;
  // The first chunk follows the 8-byte signature. Each chunk adds 12 bytes to its data: length,
  // type and CRC. An empty file, as encode() gives on failure, yields empty data.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = get32(&file[at]);
    // A length that runs past the end of the file stops the walk before anything is copied.
    if (at + 12 + length > file.size()) break;
    if (std::memcmp(&file[at + 4], type, 4) == 0) {
      // libpng may split one compressed stream over several IDAT chunks; joined in file order, the
      // pieces are that stream again.
      data.insert(data.end(), file.begin() + std::ptrdiff_t(at + 8),
                  file.begin() + std::ptrdiff_t(at + 8 + length));
    }
    at += 12 + length;
  }
  return data;
}

}  // namespace

void Animation::addFrame(const Rows& rows, int delayMs) {
  std::vector<std::uint8_t> file = encode(rows);
  if (header_.empty()) header_ = chunkData(file, "IHDR");
  frames_.push_back(Frame{chunkData(file, "IDAT"), delayMs});
}

void Animation::setDefaultImage(const Rows& rows) { defaultImage_ = chunkData(encode(rows), "IDAT"); }

std::vector<std::uint8_t> Animation::bytes() const {
  // Each frame control below copies the first 8 bytes of the header, so a shorter one cannot be
  // used.
  if (frames_.empty() || header_.size() < 8) return {};
  static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  putChunk(out, "IHDR", header_);
  std::vector<std::uint8_t> animation;
  put32(animation, std::uint32_t(frames_.size()));
  put32(animation, 0);  // played without end
  putChunk(out, "acTL", animation);
  // A default image apart comes before the first frame control, so no frame takes it.
  if (!defaultImage_.empty()) putChunk(out, "IDAT", defaultImage_);
  // Frame controls and fdAT chunks share one numbering. Two frames without a separate default
  // image give fcTL 0, IDAT, fcTL 1, fdAT 2.
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    std::vector<std::uint8_t> control;
    put32(control, sequence++);
    control.insert(control.end(), header_.begin(), header_.begin() + 8);  // width, height
    // The x and y offsets are zero, since each frame covers the whole canvas.
    put32(control, 0);
    put32(control, 0);
    // The delay is a fraction of a second, here over 1000. Without the clamp, 70000 would wrap to
    // 4464 in 16 bits.
    put16(control, std::uint16_t(std::clamp(frames_[i].delayMs, 0, 65535)));
    put16(control, 1000);
    control.push_back(0);  // APNG_DISPOSE_OP_NONE
    control.push_back(0);  // APNG_BLEND_OP_SOURCE
    putChunk(out, "fcTL", control);
    if (i == 0 && defaultImage_.empty()) {
      putChunk(out, "IDAT", frames_[i].compressed);
    } else {
      std::vector<std::uint8_t> data;
      put32(data, sequence++);
      data.insert(data.end(), frames_[i].compressed.begin(), frames_[i].compressed.end());
      putChunk(out, "fdAT", data);
    }
  }
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace png
