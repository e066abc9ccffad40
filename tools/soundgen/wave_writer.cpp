/*
 * Builds the image front to back in one pass: both size fields are computed from the sample count
 * before anything is written, so no field is patched afterwards.
 */
#include "tools/soundgen/wave_writer.h"

#include "tools/soundgen/signal.h"

namespace soundgen {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kFormatChunkSize = 16;
// "WAVE", the "fmt " chunk with its header, and the "data" chunk's header.
constexpr std::uint32_t kHeaderBytesInRiff = 4 + 8 + kFormatChunkSize + 8;

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // The array type admits only four-character literals; the fifth element, the terminator, is not
  // written.
  void tag(const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out_.push_back(std::uint8_t(id[i]));
  }
  // Shifting puts the low byte first whatever the host's byte order.
  void u16(std::uint16_t v) {
    out_.push_back(std::uint8_t(v));
    out_.push_back(std::uint8_t(v >> 8));
  }
  void u32(std::uint32_t v) {
    u16(std::uint16_t(v));
    u16(std::uint16_t(v >> 16));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples) {
  const std::uint32_t dataBytes = std::uint32_t(samples.size()) * kBlockAlign;
  std::vector<std::uint8_t> image;
  image.reserve(8 + kHeaderBytesInRiff + dataBytes);
  ByteWriter out(image);
  out.tag("RIFF");
  // Excludes the 8 bytes of the tag and this field: 100 samples give 36 + 200 = 236 in a 244-byte
  // image.
  out.u32(kHeaderBytesInRiff + dataBytes);
  out.tag("WAVE");
  out.tag("fmt ");
  out.u32(kFormatChunkSize);
  out.u16(kFormatPcm);
  out.u16(kChannels);
  out.u32(kSampleRate);
  out.u32(kSampleRate * kBlockAlign);
  out.u16(kBlockAlign);
  out.u16(kBitsPerSample);
  out.tag("data");
  out.u32(dataBytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
  for (std::int16_t s : samples) out.u16(std::uint16_t(s));
  return image;
}

}  // namespace soundgen
