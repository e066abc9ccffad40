/*
 * Finds the two path points around a time by binary search and blends their formants, so points
 * must be listed in ascending time.
 */
#include "tools/soundgen/vowel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

VowelPath::VowelPath(std::initializer_list<VowelPoint> points) : points_(points) {}

Formants VowelPath::at(float time) const {
  if (points_.empty()) return vowels::kAh;
  if (time <= points_.front().time) return points_.front().formants;
  if (time >= points_.back().time) return points_.back().formants;
  // The early returns leave a time strictly inside the path, so both neighbours exist.
  const auto after = std::upper_bound(points_.begin(), points_.end(), time,
                                      [](float t, const VowelPoint& p) { return t < p.time; });
  const VowelPoint& b = *after;
  const VowelPoint& a = *(after - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  // Halfway from kEe to kAh this is 0.5, giving a first formant of about 490 Hz and a bandwidth of
  // 75 Hz.
  const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * f);
  Formants mixed{};
  for (int i = 0; i < kFormantCount; ++i) {
    // Formants move by ratios, as the ear hears them.
    mixed.freq[i] = a.formants.freq[i] * std::pow(b.formants.freq[i] / a.formants.freq[i], eased);
    mixed.bandwidth[i] =
        a.formants.bandwidth[i] + (b.formants.bandwidth[i] - a.formants.bandwidth[i]) * eased;
  }
  return mixed;
}

}  // namespace soundgen
