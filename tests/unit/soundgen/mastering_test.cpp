/*
 * Feeds small made-up mixes to the mastering step, which changes them in place, and to the
 * conversion into 16-bit samples. The mixes are awkward ones: a loud tone with an offset, pure
 * silence, and one too short for its fades.
 */
#include "tools/soundgen/mastering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

using soundgen::Signal;

TEST(Master, RemovesAnOffsetFadesTheEndsAndSetsThePeak) {
  // A loud tone riding on a large offset, running to the very last sample.
  Signal mix(soundgen::kSampleRate);
  for (std::size_t i = 0; i < mix.size(); ++i)
    mix[i] =
        0.5f + 2.0f * float(std::sin(2.0 * std::numbers::pi * 220.0 * i / soundgen::kSampleRate));
  soundgen::master(mix);

  float peak = 0.0f;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, soundgen::kPeakLevel, 1e-5f);
  EXPECT_EQ(mix.front(), 0.0f);
  EXPECT_EQ(mix.back(), 0.0f);
  // Once the high-pass has settled, the tone is centred on zero again.
  const std::size_t settled = mix.size() / 2;
  // The 0.0 start value makes the sum run in double; an integer 0 would truncate at each addition.
  const double mean =
      std::accumulate(mix.begin() + settled, mix.end(), 0.0) / double(mix.size() - settled);
  EXPECT_LT(std::abs(mean), 0.005);
}

TEST(Master, LeavesSilenceSilent) {
  // With a peak of zero no gain can reach the target level. A division by it would give NaN, which
  // fails the comparison with zero.
  Signal mix(1000, 0.0f);
  soundgen::master(mix);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](float s) { return s == 0.0f; }));
}

TEST(Master, CopesWithAMixShorterThanItsFades) {
  Signal mix{0.3f, -0.2f, 0.1f};
  soundgen::master(mix);
  EXPECT_EQ(mix.front(), 0.0f);
  EXPECT_EQ(mix.back(), 0.0f);
  for (float s : mix) EXPECT_TRUE(std::isfinite(s));
}

TEST(ToPcm16, RoundsToNearestAndHoldsAtFullScale) {
  // 0.5 scales to 16383.5 and rounds away from zero to 16384. Only values beyond -1 reach -32768.
  const Signal in{0.0f, 0.5f, -0.5f, 1.0f / 32767.0f, 0.4f / 32767.0f, 1.0f, -1.0f, 1.7f, -1.7f};
  const std::vector<std::int16_t> expected{0, 16384, -16384, 1, 0, 32767, -32767, 32767, -32768};
  EXPECT_EQ(soundgen::toPcm16(in), expected);
}

}  // namespace
