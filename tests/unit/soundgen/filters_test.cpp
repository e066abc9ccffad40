#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tests/unit/soundgen/frequency_level.h"
#include "tools/soundgen/biquad.h"

namespace {

using soundgen::Biquad;
using soundgen::kSampleRate;

// Gain in dB of the filter for a steady sine, measured once the start-up has died away.
double gainAt(Biquad filter, double freq) {
  soundgen::Signal out(kSampleRate / 2);
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] =
        filter.process(float(std::sin(2.0 * std::numbers::pi * freq * double(i) / kSampleRate)));
  return soundgen::test::decibels(
      soundgen::test::amplitudeAt(out, freq, out.size() / 2, out.size()));
}

struct Case {
  const char* what;
  std::function<void(Biquad&)> setUp;
  double freq;
  double minDb;
  double maxDb;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class FilterResponse : public testing::TestWithParam<Case> {};

TEST_P(FilterResponse, GainLiesInItsRange) {
  Biquad filter;
  GetParam().setUp(filter);
  const double gain = gainAt(filter, GetParam().freq);
  EXPECT_GE(gain, GetParam().minDb) << GetParam().what;
  EXPECT_LE(gain, GetParam().maxDb) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FilterResponse,
    testing::Values(
        Case{"band-pass centre", [](Biquad& f) { f.setBandPass(1000, 2); }, 1000, -0.3, 0.3},
        Case{"band-pass three octaves down", [](Biquad& f) { f.setBandPass(1000, 2); }, 125, -99,
             -20},
        Case{"band-pass three octaves up", [](Biquad& f) { f.setBandPass(1000, 2); }, 8000, -99,
             -20},
        Case{"low-pass passband", [](Biquad& f) { f.setLowPass(1000, 0.7071f); }, 100, -0.2, 0.2},
        Case{"low-pass corner", [](Biquad& f) { f.setLowPass(1000, 0.7071f); }, 1000, -3.3, -2.7},
        Case{"low-pass stopband", [](Biquad& f) { f.setLowPass(1000, 0.7071f); }, 8000, -99, -30},
        Case{"high-pass passband", [](Biquad& f) { f.setHighPass(1000, 0.7071f); }, 8000, -0.3,
             0.3},
        Case{"high-pass corner", [](Biquad& f) { f.setHighPass(1000, 0.7071f); }, 1000, -3.3, -2.7},
        Case{"high-pass stopband", [](Biquad& f) { f.setHighPass(1000, 0.7071f); }, 100, -99, -35},
        Case{"peak centre", [](Biquad& f) { f.setPeak(2000, 1, 9); }, 2000, 8.7, 9.3},
        Case{"peak far below", [](Biquad& f) { f.setPeak(2000, 1, 9); }, 60, -0.5, 0.5},
        Case{"cut centre", [](Biquad& f) { f.setPeak(2000, 1, -9); }, 2000, -9.3, -8.7},
        // A formant: strong at its frequency, falling away well above it.
        Case{"resonator peak", [](Biquad& f) { f.setResonator(800, 80); }, 800, 15, 25},
        Case{"resonator above", [](Biquad& f) { f.setResonator(800, 80); }, 4000, -99, -20},
        // A centre asked for above Nyquist is held below it instead of going unstable.
        Case{"band-pass beyond Nyquist", [](Biquad& f) { f.setBandPass(15000, 2); }, 9900, -1,
             0.3}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.what;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST(Resonator, HasUnityGainAtZeroHertz) {
  Biquad formant;
  formant.setResonator(700, 90);
  float out = 0.0f;
  for (int i = 0; i < kSampleRate; ++i) out = formant.process(1.0f);
  EXPECT_NEAR(out, 1.0f, 1e-4f);
}

TEST(Biquad, KeepsItsStateWhenRetunedSoAGlideHasNoClick) {
  // Retuning every few samples, as formant glides do, must not let the output jump: a
  // steady sine through a gliding band-pass changes only gradually from sample to sample.
  Biquad band;
  float previous = 0.0f;
  float largestStep = 0.0f;
  for (int i = 0; i < kSampleRate / 2; ++i) {
    if (i % 16 == 0) band.setBandPass(500.0f + float(i) * 0.1f, 2.0f);
    const float x = float(std::sin(2.0 * std::numbers::pi * 1000.0 * i / kSampleRate));
    const float y = band.process(x);
    if (i > 200) largestStep = std::max(largestStep, std::abs(y - previous));
    previous = y;
  }
  // A 1 kHz sine of amplitude 1 moves by at most 2*pi*1000/22050 = 0.285 per sample.
  EXPECT_LT(largestStep, 0.3f);
}

}  // namespace
