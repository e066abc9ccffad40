// The table of effects the program plays, by resource name, with the exact sample count of
// each, and the rendering of one into its finished WAVE image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/soundgen/signal.h"

namespace soundgen {

struct Effect {
  const char* name;     // resource name, also the stem of the written file
  std::size_t samples;  // exact length of the data chunk, in samples
  void (*compose)(Signal& mix);
};

std::span<const Effect> effects();

// Composes, masters and encodes the effect; the same bytes every time.
std::vector<std::uint8_t> renderWave(const Effect& effect);

}  // namespace soundgen
