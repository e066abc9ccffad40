#include "tools/soundgen/envelope.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/soundgen/vowel.h"

namespace {

using soundgen::Envelope;
using soundgen::Glide;

struct Case {
  Glide glide;
  float time;
  float expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "glide " << int(c.glide) << " at " << c.time << " s";
}

class EnvelopeCurve : public testing::TestWithParam<Case> {};

// Every case runs on the same curve: 100 at 1 s, 400 at 3 s, 400 at 4 s.
TEST_P(EnvelopeCurve, Value) {
  const Envelope curve({{1.0f, 100.0f}, {3.0f, 400.0f}, {4.0f, 400.0f}}, GetParam().glide);
  EXPECT_NEAR(curve.at(GetParam().time), GetParam().expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Glides, EnvelopeCurve,
    testing::Values(
        // Held flat outside the breakpoints, exact on them, whatever the glide.
        Case{Glide::Linear, -5.0f, 100.0f}, Case{Glide::Geometric, 0.0f, 100.0f},
        Case{Glide::Smooth, 9.0f, 400.0f}, Case{Glide::Linear, 3.0f, 400.0f},
        Case{Glide::Geometric, 3.5f, 400.0f},
        // Halfway: the mean, the geometric mean, and the mean again for the eased curve.
        Case{Glide::Linear, 2.0f, 250.0f}, Case{Glide::Geometric, 2.0f, 200.0f},
        Case{Glide::Smooth, 2.0f, 250.0f},
        // A quarter of the way: linear is a quarter up, eased less, geometric one octave
        // in two is the square root of two.
        Case{Glide::Linear, 1.5f, 175.0f},
        Case{Glide::Smooth, 1.5f, 100.0f + 300.0f * (0.5f - 0.5f * std::cos(3.14159265f / 4.0f))},
        Case{Glide::Geometric, 1.5f, 100.0f * 1.41421356f}));

TEST(Envelope, EndsAtItsLastBreakpointAndAnEmptyOneIsSilent) {
  EXPECT_FLOAT_EQ(Envelope({{0.1f, 1.0f}, {0.7f, 0.0f}}).end(), 0.7f);
  const Envelope empty;
  EXPECT_EQ(empty.at(0.5f), 0.0f);
  EXPECT_EQ(empty.end(), 0.0f);
}

TEST(VowelPath, GlidesFormantsByRatioAndHoldsAtTheEnds) {
  using namespace soundgen::vowels;
  const soundgen::VowelPath path({{0.1f, kEe}, {0.3f, kAh}});
  EXPECT_EQ(path.at(0.0f).freq, kEe.freq);
  EXPECT_EQ(path.at(1.0f).freq, kAh.freq);
  const soundgen::Formants middle = path.at(0.2f);
  for (int i = 0; i < soundgen::kFormantCount; ++i) {
    EXPECT_NEAR(middle.freq[i], std::sqrt(kEe.freq[i] * kAh.freq[i]), 0.5f) << "formant " << i;
    EXPECT_NEAR(middle.bandwidth[i], (kEe.bandwidth[i] + kAh.bandwidth[i]) / 2.0f, 0.01f);
  }
}

}  // namespace
