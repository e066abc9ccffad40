// Encodes 16-bit mono PCM as a complete RIFF WAVE image: the "RIFF"/"WAVE" header, a 16-byte
// "fmt " chunk and one "data" chunk, nothing else, all little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace soundgen {

std::vector<std::uint8_t> encodeWave(std::span<const std::int16_t> samples);

}  // namespace soundgen
