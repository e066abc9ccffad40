// A band-limited periodic tone built from its harmonics, harmonic k weighted 1/k^tilt: a tilt
// near 1 is the bright buzz of a pressed voice or a loud horn, a larger tilt a darker, softer
// tone. Harmonics fade out before Nyquist, so nothing aliases however the pitch moves, and the
// weights are scaled so that changing the tilt changes the colour, not the level.
#pragma once

#include <array>

namespace soundgen {

class HarmonicOscillator {
 public:
  // The next sample at this frequency (Hz) and tilt; its RMS is about 0.7.
  float next(float freq, float tilt);

  // Position in the current cycle, 0 at its start up to 1.
  double phase() const { return phase_; }
  // Whether the sample just returned began a new cycle.
  bool wrapped() const { return wrapped_; }

 private:
  static constexpr int kMaxHarmonics = 128;
  // Weights are refreshed this often; pitch and tilt move little in that time.
  static constexpr int kRefreshSamples = 32;

  void refreshWeights(float freq, float tilt);

  std::array<float, kMaxHarmonics> weights_{};
  int harmonics_ = 0;
  int untilRefresh_ = 0;
  double phase_ = 0.0;
  bool wrapped_ = false;
};

}  // namespace soundgen
