// White noise from a small fixed-seed generator, so that every build renders the same
// samples bit for bit.
#pragma once

#include <cstdint>

namespace soundgen {

class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  // A uniformly distributed value in [-1, 1).
  float next();

 private:
  std::uint64_t state_;
};

}  // namespace soundgen
