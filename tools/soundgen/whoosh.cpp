#include "tools/soundgen/whoosh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/biquad.h"
#include "tools/soundgen/noise.h"

namespace soundgen {

namespace {

// The bands are retuned this often; the sweep is far slower than that.
constexpr int kRetuneSamples = 16;
// The hiss band sits an octave and a half above the main one.
constexpr float kHissRatio = 2.8f;
// Brings a band around 1 kHz at level 1 to an RMS of about 1.
constexpr float kBandGain = 7.5f;

}  // namespace

void addWhoosh(const WhooshRecipe& recipe, Signal& mix) {
  const std::size_t first = sampleOf(recipe.start);
  if (first >= mix.size()) return;
  const std::size_t count =
      std::min(sampleOf(recipe.level.end() + kRingOutSeconds), mix.size() - first);

  Noise noise(recipe.seed);
  // Two band-passes in series give the band steeper skirts than one, less like plain hiss.
  Biquad bandA, bandB, hissBand;
  const float flutterSmoothing =
      1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * recipe.flutterRate / kSampleRate);
  // Scaled so that the smoothed noise keeps a spread of about 0.6 whatever the rate.
  const float flutterGain = std::sqrt(2.0f / flutterSmoothing);
  float flutter = 0.0f;

  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsOf(i);
    if (i % kRetuneSamples == 0) {
      const float centre = recipe.centre.at(t);
      bandA.setBandPass(centre, recipe.q);
      bandB.setBandPass(centre, recipe.q);
      hissBand.setBandPass(centre * kHissRatio, 2.0f);
    }
    const float white = noise.next();
    const float band = bandB.process(bandA.process(white));
    const float air = hissBand.process(white);

    // Smoothed noise, rectified towards 1, so the level dips irregularly but never inverts.
    flutter += flutterSmoothing * (flutterGain * noise.next() - flutter);
    const float wobble = 1.0f - recipe.flutter * std::min(1.0f, std::abs(flutter));

    mix[first + i] += kBandGain * recipe.level.at(t) * wobble * (band + recipe.hiss * air);
  }
}

}  // namespace soundgen
