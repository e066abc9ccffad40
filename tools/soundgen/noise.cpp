#include "tools/soundgen/noise.h"

namespace soundgen {

Noise::Noise(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

float Noise::next() {
  // SplitMix64: cheap, and every seed gives a well-mixed sequence.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return float(z >> 40) / float(1u << 23) - 1.0f;
}

}  // namespace soundgen
