// The WAVE parser and sndPlaySound on any bytes. An accepted image's samples lie inside the
// bytes after the headers, in whole frames of a format the host can play; only the RIFF size's
// bytes count; sndPlaySound plays exactly what the parser accepts. A canonical image (one
// 16-byte "fmt " chunk and one "data" chunk that fill the RIFF size) with playable fields must
// not be refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"
#include "platform/mmsystem/mmsystem.h"
#include "platform/mmsystem/wave_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// "RIFF" header 12, "fmt " header and body 24, "data" header 8.
constexpr std::size_t kCanonicalHeaderSize = 44;

std::uint32_t read16(const BYTE* at) { return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8; }
std::uint32_t read32(const BYTE* at) { return read16(at) | read16(at + 2) << 16; }

bool isCanonicalPlayable(std::span<const BYTE> bytes) {
  if (bytes.size() < kCanonicalHeaderSize) return false;
  const BYTE* at = bytes.data();
  if (std::memcmp(at, "RIFF", 4) != 0 || std::memcmp(at + 8, "WAVEfmt ", 8) != 0 ||
      read32(at + 16) != 16 || std::memcmp(at + 36, "data", 4) != 0) {
    return false;
  }
  std::uint64_t riffEnd = 8 + std::uint64_t(read32(at + 4));
  std::uint64_t dataSize = read32(at + 40);
  std::uint64_t dataEnd = kCanonicalHeaderSize + dataSize;
  if (riffEnd > bytes.size() || (riffEnd != dataEnd && riffEnd != dataEnd + (dataSize & 1)))
    return false;
  std::uint32_t channels = read16(at + 22);
  std::uint32_t rate = read32(at + 24);
  std::uint32_t bits = read16(at + 34);
  return read16(at + 20) == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) &&
         rate >= 1000 && rate <= 192000 && read16(at + 32) == channels * bits / 8;
}

void checkAccepted(const mmsystem::WaveImage& wave, std::span<const BYTE> bytes) {
  const host::PcmFormat& format = wave.format;
  FUZZ_CHECK(format.channels == 1 || format.channels == 2);
  FUZZ_CHECK(format.bitsPerSample == 8 || format.bitsPerSample == 16);
  FUZZ_CHECK(format.samplesPerSecond >= 1000 && format.samplesPerSecond <= 192000);
  std::size_t frame = std::size_t(format.channels * format.bitsPerSample / 8);
  FUZZ_CHECK(wave.samples.size() % frame == 0);
  FUZZ_CHECK(wave.samples.data() >= bytes.data() + kCanonicalHeaderSize);
  FUZZ_CHECK(wave.samples.data() + wave.samples.size() <= bytes.data() + bytes.size());
  std::uint64_t duration = mmsystem::durationMilliseconds(wave);
  std::uint64_t frames = wave.samples.size() / frame;
  FUZZ_CHECK(duration * std::uint64_t(format.samplesPerSecond) >= frames * 1000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A heap block of exactly the input's size, so that any read past it is caught.
  std::vector<BYTE> bytes(data, data + size);
  std::span<const BYTE> all(bytes);
  auto wave = mmsystem::parseWave(all);
  if (wave) checkAccepted(*wave, all);
  if (isCanonicalPlayable(all)) FUZZ_CHECK(wave);

  // sndPlaySound reads as far as the RIFF size says; only images that fit are handed to it.
  if (size < 8 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
    FUZZ_CHECK(!wave);
    return 0;
  }
  std::span<const BYTE> image = mmsystem::riffImageAt(bytes.data());
  if (image.size() > size) {
    FUZZ_CHECK(!wave);
    return 0;
  }
  auto bounded = mmsystem::parseWave(image);
  FUZZ_CHECK(bool(bounded) == bool(wave));
  if (bounded) {
    FUZZ_CHECK(bounded->samples.data() == wave->samples.data());
    FUZZ_CHECK(bounded->samples.size() == wave->samples.size());
  }

  host::HeadlessHost host(1, 1);
  host::install(&host);
  BOOL played = sndPlaySound(reinterpret_cast<LPCSTR>(bytes.data()), SND_ASYNC | SND_MEMORY);
  host::install(nullptr);
  FUZZ_CHECK(played == (wave ? TRUE : FALSE));
  FUZZ_CHECK(host.sounds().size() == (wave ? 1u : 0u));
  if (wave) {
    const std::vector<BYTE>& samples = host.sounds()[0].samples;
    FUZZ_CHECK(samples.size() == wave->samples.size() &&
               std::equal(samples.begin(), samples.end(), wave->samples.begin()));
  }
  return 0;
}
