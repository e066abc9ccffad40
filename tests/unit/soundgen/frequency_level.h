// Measuring helpers for the synthesis tests: the level of one frequency in a stretch of
// signal, and of a sine after a filter.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "tools/soundgen/signal.h"

namespace soundgen::test {

// Amplitude of the component at freq in signal[begin, end), by Goertzel with a Hann window.
inline double amplitudeAt(const Signal& signal, double freq, std::size_t begin, std::size_t end) {
  const double w = 2.0 * std::numbers::pi * freq / kSampleRate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0, windowSum = 0.0;
  const std::size_t n = end - begin;
  for (std::size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n - 1));
    windowSum += hann;
    const double s0 = hann * signal[begin + i] + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

inline double amplitudeAt(const Signal& signal, double freq) {
  return amplitudeAt(signal, freq, 0, signal.size());
}

inline double decibels(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace soundgen::test
