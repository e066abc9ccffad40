// A mono signal as the synthesis works on it: floats at the effects' one sample rate, full
// scale at 1.0. Every effect is mixed into one of these before it is turned into PCM.
#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

using Signal = std::vector<float>;

// Filters keep running this long after their input has fallen silent, so that their ringing
// dies away instead of being cut off with a click.
inline constexpr float kRingOutSeconds = 0.03f;

inline float secondsOf(std::size_t sample) { return float(sample) / float(kSampleRate); }

inline std::size_t sampleOf(float seconds) {
  return seconds <= 0.0f ? 0 : std::size_t(seconds * float(kSampleRate) + 0.5f);
}

}  // namespace soundgen
