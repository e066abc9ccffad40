// The RIFF walk behind sndPlaySound: every chunk must lie inside both the RIFF size and the
// bytes given, an odd-sized chunk is followed by a pad byte, "fmt " must come before "data".
// Unknown chunks ("LIST", "fact", ...) are checked for size and skipped.
#include "platform/mmsystem/wave_file.h"

#include <algorithm>
#include <cstring>

namespace mmsystem {
namespace {

constexpr std::size_t kRiffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8;  // id, size
constexpr std::size_t kPcmFormatSize = 16;
constexpr WORD kFormatPcm = 1;
constexpr DWORD kMinRate = 1000;
constexpr DWORD kMaxRate = 192000;

WORD word(const BYTE* at) { return WORD(at[0] | (at[1] << 8)); }

DWORD dword(const BYTE* at) {
  return DWORD(at[0]) | (DWORD(at[1]) << 8) | (DWORD(at[2]) << 16) | (DWORD(at[3]) << 24);
}

bool tagIs(const BYTE* at, const char (&tag)[5]) { return std::memcmp(at, tag, 4) == 0; }

// The "fmt " chunk's fields that playback needs, checked against what the host can play. The
// average byte rate is not read: playback is timed from the sample rate, and writers often
// get the average wrong.
std::optional<host::PcmFormat> readFormat(std::span<const BYTE> body) {
  if (body.size() < kPcmFormatSize) return std::nullopt;
  const BYTE* at = body.data();
  WORD tag = word(at);
  WORD channels = word(at + 2);
  DWORD rate = dword(at + 4);
  WORD blockAlign = word(at + 12);
  WORD bits = word(at + 14);
  if (tag != kFormatPcm) return std::nullopt;
  if (channels != 1 && channels != 2) return std::nullopt;
  if (bits != 8 && bits != 16) return std::nullopt;
  if (rate < kMinRate || rate > kMaxRate) return std::nullopt;
  if (blockAlign != channels * bits / 8) return std::nullopt;
  return host::PcmFormat{
      .channels = channels, .samplesPerSecond = int(rate), .bitsPerSample = bits};
}

int blockAlignOf(const host::PcmFormat& format) {
  return format.channels * format.bitsPerSample / 8;
}

}  // namespace

std::optional<WaveImage> parseWave(std::span<const BYTE> image) {
  if (image.size() < kRiffHeaderSize) return std::nullopt;
  if (!tagIs(image.data(), "RIFF") || !tagIs(image.data() + 8, "WAVE")) return std::nullopt;
  // The RIFF size counts from the form type on; an image cut short is refused, bytes beyond
  // it are not part of the image.
  std::size_t end = kChunkHeaderSize + std::size_t(dword(image.data() + 4));
  if (end > image.size()) return std::nullopt;

  std::optional<host::PcmFormat> format;
  std::optional<std::span<const BYTE>> data;
  std::size_t at = kRiffHeaderSize;
  while (at < end) {
    if (end - at < kChunkHeaderSize) return std::nullopt;
    const BYTE* header = image.data() + at;
    std::size_t size = dword(header + 4);
    std::size_t bodyAt = at + kChunkHeaderSize;
    // A data chunk that claims more than is there is refused like any other: playing the
    // part that is present would play a sound cut short without telling anyone.
    if (size > end - bodyAt) return std::nullopt;
    std::span<const BYTE> body = image.subspan(bodyAt, size);
    if (tagIs(header, "fmt ") && !format) {
      format = readFormat(body);
      if (!format) return std::nullopt;
    } else if (tagIs(header, "data") && !data) {
      if (!format) return std::nullopt;
      data = body;
    }
    // The pad byte after an odd-sized chunk; a last chunk whose pad the writer left out is
    // still whole.
    at = std::min(bodyAt + size + (size & 1), end);
  }
  if (!format || !data) return std::nullopt;

  std::size_t block = std::size_t(blockAlignOf(*format));
  return WaveImage{.format = *format, .samples = data->first(data->size() / block * block)};
}

std::span<const BYTE> riffImageAt(const BYTE* image) {
  if (!tagIs(image, "RIFF")) return {};
  return {image, kChunkHeaderSize + std::size_t(dword(image + 4))};
}

std::uint64_t durationMilliseconds(const WaveImage& wave) {
  std::uint64_t frames = wave.samples.size() / std::size_t(blockAlignOf(wave.format));
  std::uint64_t rate = std::uint64_t(wave.format.samplesPerSecond);
  return (frames * 1000 + rate - 1) / rate;
}

}  // namespace mmsystem
