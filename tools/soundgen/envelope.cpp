/*
 * Evaluates a breakpoint curve by finding the two points around the given time and blending their
 * values as the glide asks. Points must be listed in rising time order, since the search is binary
 * and nothing here sorts them.
 */
#include "tools/soundgen/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

Envelope::Envelope(std::initializer_list<Breakpoint> points, Glide glide)
    : points_(points), glide_(glide) {}

float Envelope::at(float time) const {
  if (points_.empty()) return 0.0f;
  if (time <= points_.front().time) return points_.front().value;
  if (time >= points_.back().time) return points_.back().value;
  // The returns above leave only times strictly inside the curve, so there is a point on either
  // side.
  const auto after = std::upper_bound(points_.begin(), points_.end(), time,
                                      [](float t, const Breakpoint& p) { return t < p.time; });
  const Breakpoint& b = *after;
  const Breakpoint& a = *(after - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  switch (glide_) {
    case Glide::Smooth: {
      const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * f);
      return a.value + (b.value - a.value) * eased;
    }
    case Glide::Geometric:
      // Halfway from 300 to 1200 this gives 600, where a linear glide gives 750.
      return a.value * std::pow(b.value / a.value, f);
    case Glide::Linear:
      break;
  }
  return a.value + (b.value - a.value) * f;
}

float Envelope::end() const { return points_.empty() ? 0.0f : points_.back().time; }

}  // namespace soundgen
