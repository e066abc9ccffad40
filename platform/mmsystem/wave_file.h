// Reading a RIFF WAVE image held in memory: its PCM format and where its samples lie. Only
// uncompressed PCM (format tag 1), mono or stereo, 8 or 16 bits, is accepted; compressed and
// extensible forms and anything malformed or cut short are refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/host/host.h"
#include "platform/types.h"

namespace mmsystem {

struct WaveImage {
  host::PcmFormat format;
  std::span<const BYTE> samples;  // inside the parsed bytes; whole sample frames only
};

// The PCM inside `image`, or nothing when the bytes are not a complete PCM WAVE image. Only
// the first 8 + RIFF-size bytes are read; the span may be longer.
std::optional<WaveImage> parseWave(std::span<const BYTE> image);

// The bytes of the RIFF image that starts at `image`, as its header states them: 8 + the
// RIFF size. sndPlaySound gets a bare pointer, so the image's own size is all that bounds
// the read; the caller guarantees that the memory is that long (a locked WAVE resource is).
// Reads the 8-byte header only; empty when it does not start with "RIFF".
std::span<const BYTE> riffImageAt(const BYTE* image);

// How long the samples take to play, in milliseconds, rounded up.
std::uint64_t durationMilliseconds(const WaveImage& wave);

}  // namespace mmsystem
