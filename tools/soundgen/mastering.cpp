/*
 * Finishes a mix in place, then converts it to 16-bit samples. The order of steps in master
 * matters: the fades follow the high-pass filter, whose output need not be zero at the ends, and
 * the gain comes last because both earlier steps can change the peak. Scaling leaves the zeros
 * made by the fades at zero.
 */
#include "tools/soundgen/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/biquad.h"

namespace soundgen {

namespace {

// Well below a male voice's lowest pitch, so only the offset and rumble go.
constexpr float kDcCutoff = 40.0f;

void removeDc(Signal& mix) {
  Biquad highPass;
  highPass.setHighPass(kDcCutoff, 0.707f);
  for (float& s : mix) s = highPass.process(s);
}

void fadeEnds(Signal& mix) {
  const std::size_t in = std::min(sampleOf(kFadeInSeconds), mix.size());
  // The limit keeps each ramp inside a mix that is shorter than the fade.
  const std::size_t out = std::min(sampleOf(kFadeOutSeconds), mix.size());
  // Raised-cosine ramps that are exactly 0 at the outermost sample.
  for (std::size_t i = 0; i < in; ++i)
    mix[i] *= 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(in));
  for (std::size_t i = 0; i < out; ++i)
    mix[mix.size() - 1 - i] *=
        0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * float(i) / float(out));
}

void normalise(Signal& mix) {
  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  // A silent or empty mix has no peak to divide by and is left as it is.
  if (peak <= 0.0f) return;
  const float gain = kPeakLevel / peak;
  for (float& s : mix) s *= gain;
}

}  // namespace

void master(Signal& mix) {
  removeDc(mix);
  fadeEnds(mix);
  normalise(mix);
}

std::vector<std::int16_t> toPcm16(const Signal& signal) {
  std::vector<std::int16_t> pcm(signal.size());
  std::transform(signal.begin(), signal.end(), pcm.begin(), [](float s) {
    return std::int16_t(std::lround(std::clamp(s * 32767.0f, -32768.0f, 32767.0f)));
  });
  return pcm;
}

}  // namespace soundgen
