#include "tools/soundgen/shout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/soundgen/biquad.h"
#include "tools/soundgen/harmonic_oscillator.h"
#include "tools/soundgen/noise.h"

namespace soundgen {

namespace {

// The formant filters are retuned this often; articulators are far slower than that.
constexpr int kRetuneSamples = 16;
// How long the slow pitch drift takes to wander, as the time constant of its smoothing.
constexpr float kDriftSeconds = 0.06f;
// A shout puts far more energy between 2 and 4 kHz than five formants in cascade give, so a
// broad lift follows them; and since the cascade starves everything above its fifth formant,
// where a real tract has more resonances, one wide band alongside it stands in for those.
constexpr float kEdgeCentre = 3300.0f;
constexpr float kEdgeQ = 0.8f;
constexpr float kEdgeGainDb = 20.0f;
constexpr float kAirCentre = 5500.0f;
constexpr float kAirQ = 0.7f;
constexpr float kAir = 1.0f;
// Scales an open "ah" at full voicing to an RMS of about 1, and breath noise at level 1 to
// about half of that, so recipes can give levels in plain proportions.
constexpr float kTractGain = 0.26f;
constexpr float kBreathGain = 4.0f;

class VocalTract {
 public:
  VocalTract() {
    edge_.setPeak(kEdgeCentre, kEdgeQ, kEdgeGainDb);
    air_.setBandPass(kAirCentre, kAirQ);
  }
  void tune(const Formants& formants) {
    for (int i = 0; i < kFormantCount; ++i)
      sections_[i].setResonator(formants.freq[i], formants.bandwidth[i]);
  }
  float process(float x) {
    float y = x;
    for (Biquad& section : sections_) y = section.process(y);
    return kTractGain * (edge_.process(y) + kAir * air_.process(x));
  }

 private:
  std::array<Biquad, kFormantCount> sections_;
  Biquad edge_;
  Biquad air_;
};

}  // namespace

void addShout(const ShoutRecipe& recipe, Signal& mix) {
  const std::size_t first = sampleOf(recipe.start);
  if (first >= mix.size()) return;
  const float length = std::max(recipe.voicing.end(), recipe.aspiration.end()) + kRingOutSeconds;
  const std::size_t count = std::min(sampleOf(length), mix.size() - first);

  Noise noise(recipe.seed);
  HarmonicOscillator glottis;
  VocalTract tract;

  float cycleRate = 1.0f;
  float cycleLevel = 1.0f;
  bool oddCycle = false;
  float drift = 0.0f;
  const float driftSmoothing = 1.0f - std::exp(-1.0f / (kDriftSeconds * kSampleRate));
  // The drift is smoothed noise, scaled so that its spread is of the order of recipe.drift.
  const float driftGain = recipe.drift * std::sqrt(2.0f / driftSmoothing);
  float previousNoise = 0.0f;

  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsOf(i);
    if (i % kRetuneSamples == 0) tract.tune(recipe.vowels.at(t));

    if (glottis.wrapped() || i == 0) {
      cycleRate = 1.0f + recipe.jitter * noise.next();
      oddCycle = !oddCycle;
      cycleLevel = (1.0f + recipe.shimmer * noise.next()) *
                   (oddCycle ? 1.0f + recipe.growl : 1.0f - recipe.growl);
    }
    drift += driftSmoothing * (driftGain * noise.next() - drift);

    const float voicing = recipe.voicing.at(t);
    const float freq = recipe.pitch.at(t) * cycleRate * (1.0f + drift);
    const float buzz = glottis.next(freq, recipe.tilt.at(t)) * cycleLevel;

    // Breath through the open glottis: strongest in the middle of each cycle. Differencing
    // the noise gives it the same lip-radiation lift the buzz already has.
    const float white = noise.next();
    const float breath = kBreathGain * (white - previousNoise);
    previousNoise = white;
    const float opening =
        0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * float(glottis.phase()));
    const float source = voicing * (buzz + recipe.breath * (0.3f + opening) * breath) +
                         recipe.aspiration.at(t) * breath;

    mix[first + i] += tract.process(source);
  }
}

}  // namespace soundgen
