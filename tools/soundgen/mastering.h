// The last steps from a mix to a finished effect: no DC offset, short fades at both ends so
// that playback starts and stops without a click, the peak set just below full scale, then
// 16-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/signal.h"

namespace soundgen {

// Peak level of every finished effect, as a fraction of full scale (about -3 dBFS).
inline constexpr float kPeakLevel = 0.708f;
inline constexpr float kFadeInSeconds = 0.004f;
inline constexpr float kFadeOutSeconds = 0.015f;

void master(Signal& mix);

// Rounds to 16-bit samples; anything beyond full scale is held at it.
std::vector<std::int16_t> toPcm16(const Signal& signal);

}  // namespace soundgen
