#include "tools/soundgen/harmonic_oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/soundgen/signal.h"

namespace soundgen {

namespace {

// Harmonics are full strength below the first edge and gone at the second, well short of
// Nyquist (11025 Hz) so that a pitch rising within one refresh block stays clean.
constexpr double kTaperStart = 0.34 * kSampleRate;
constexpr double kTaperEnd = 0.45 * kSampleRate;

double taper(double freq) {
  if (freq <= kTaperStart) return 1.0;
  if (freq >= kTaperEnd) return 0.0;
  const double f = (freq - kTaperStart) / (kTaperEnd - kTaperStart);
  return 0.5 + 0.5 * std::cos(std::numbers::pi * f);
}

}  // namespace

float HarmonicOscillator::next(float freq, float tilt) {
  if (untilRefresh_ <= 0) {
    refreshWeights(freq, tilt);
    untilRefresh_ = kRefreshSamples;
  }
  --untilRefresh_;

  // sin(k*w) for every k by the Chebyshev recurrence, one sine and one cosine per sample.
  const double w = 2.0 * std::numbers::pi * phase_;
  const double twoCos = 2.0 * std::cos(w);
  double previous = 0.0;
  double current = std::sin(w);
  double sum = 0.0;
  for (int k = 0; k < harmonics_; ++k) {
    sum += weights_[k] * current;
    const double following = twoCos * current - previous;
    previous = current;
    current = following;
  }

  phase_ += double(freq) / kSampleRate;
  wrapped_ = phase_ >= 1.0;
  if (wrapped_) phase_ -= std::floor(phase_);
  return float(sum);
}

void HarmonicOscillator::refreshWeights(float freq, float tilt) {
  harmonics_ = 0;
  double power = 0.0;
  while (harmonics_ < kMaxHarmonics) {
    const int k = harmonics_ + 1;
    const double weight = taper(double(k) * freq) * std::pow(double(k), -double(tilt));
    if (weight <= 0.0) break;
    weights_[harmonics_++] = float(weight);
    power += weight * weight;
  }
  // Sum of k sines of weight w has an RMS of sqrt(sum w^2 / 2); scale it to 1/sqrt(2).
  const double scale = power > 0.0 ? 1.0 / std::sqrt(power) : 0.0;
  for (int k = 0; k < harmonics_; ++k) weights_[k] = float(weights_[k] * scale);
}

}  // namespace soundgen
