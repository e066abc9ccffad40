// The synthesis parts heard in the effects: the band-limited buzz, the shouted vowel, the
// whoosh, the brass note and the room, each checked by measuring what it produces.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/unit/soundgen/frequency_level.h"
#include "tools/soundgen/brass.h"
#include "tools/soundgen/harmonic_oscillator.h"
#include "tools/soundgen/room.h"
#include "tools/soundgen/shout.h"
#include "tools/soundgen/whoosh.h"

namespace {

using namespace soundgen;
using test::amplitudeAt;

Signal oscillate(float freq, float tilt, std::size_t count) {
  HarmonicOscillator tone;
  Signal out(count);
  for (float& s : out) s = tone.next(freq, tilt);
  return out;
}

double rms(const Signal& s, std::size_t begin, std::size_t end) {
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(end - begin));
}

TEST(HarmonicOscillator, KeepsItsLevelWhateverTheTilt) {
  for (float tilt : {0.3f, 1.0f, 2.6f}) {
    const Signal tone = oscillate(200.0f, tilt, kSampleRate / 2);
    EXPECT_NEAR(rms(tone, 0, tone.size()), 0.7071, 0.02) << "tilt " << tilt;
  }
}

TEST(HarmonicOscillator, HighPitchesDoNotAlias) {
  // At 3 kHz the 4th and 5th harmonics lie past Nyquist; unfiltered they would fold back to
  // 10050 Hz and 7050 Hz at a quarter and a fifth of the fundamental.
  const Signal tone = oscillate(3000.0f, 1.0f, kSampleRate / 2);
  const double fundamental = amplitudeAt(tone, 3000.0);
  EXPECT_GT(amplitudeAt(tone, 6000.0), 0.3 * fundamental);
  EXPECT_LT(amplitudeAt(tone, 10050.0), 1e-3 * fundamental);
  EXPECT_LT(amplitudeAt(tone, 7050.0), 1e-3 * fundamental);
}

TEST(HarmonicOscillator, ReportsOneWrapPerCycle) {
  HarmonicOscillator tone;
  int wraps = 0;
  for (int i = 0; i < kSampleRate; ++i) {
    tone.next(210.0f, 1.0f);
    if (tone.wrapped()) ++wraps;
    ASSERT_GE(tone.phase(), 0.0);
    ASSERT_LT(tone.phase(), 1.0);
  }
  EXPECT_NEAR(wraps, 210, 1);
}

// A steady vowel at 200 Hz with no irregularities, so each harmonic can be measured alone.
Signal steadyVowel(const Formants& vowel) {
  ShoutRecipe recipe;
  recipe.pitch = Envelope({{0.0f, 200.0f}});
  recipe.voicing = Envelope({{0.0f, 1.0f}, {1.0f, 1.0f}});
  recipe.tilt = Envelope({{0.0f, 1.0f}});
  recipe.vowels = VowelPath({{0.0f, vowel}});
  recipe.jitter = recipe.shimmer = recipe.growl = recipe.drift = recipe.breath = 0.0f;
  Signal mix(kSampleRate, 0.0f);
  addShout(recipe, mix);
  return mix;
}

TEST(Shout, IsVoicedAtItsPitchWithTheVowelsFormants) {
  const Signal ah = steadyVowel(vowels::kAh);
  const Signal ee = steadyVowel(vowels::kEe);
  // Harmonics are there, the spaces between them are not.
  EXPECT_GT(amplitudeAt(ah, 800.0), 100.0 * amplitudeAt(ah, 900.0));
  // "Ah" is strong near its high first formant (800 Hz); "ee" has a low first formant and a
  // high second one (2200 Hz), so the balance between those two harmonics turns over.
  const double ahBalance = amplitudeAt(ah, 800.0) / amplitudeAt(ah, 2200.0);
  const double eeBalance = amplitudeAt(ee, 800.0) / amplitudeAt(ee, 2200.0);
  EXPECT_GT(ahBalance, 3.0);
  EXPECT_LT(eeBalance, 1.0);
}

TEST(Shout, SoundsOnlyWhereItsCurvesSayAndNeverPastTheMix) {
  ShoutRecipe recipe;
  recipe.start = 0.1f;
  recipe.pitch = Envelope({{0.0f, 180.0f}});
  recipe.voicing = Envelope({{0.0f, 0.0f}, {0.05f, 1.0f}, {0.2f, 0.0f}});
  recipe.tilt = Envelope({{0.0f, 1.0f}});
  recipe.vowels = VowelPath({{0.0f, vowels::kAh}});
  Signal mix(sampleOf(0.5f), 0.0f);
  addShout(recipe, mix);
  EXPECT_TRUE(
      std::all_of(mix.begin(), mix.begin() + sampleOf(0.1f), [](float s) { return s == 0.0f; }));
  EXPECT_GT(rms(mix, sampleOf(0.12f), sampleOf(0.25f)), 0.1);
  EXPECT_TRUE(std::all_of(mix.begin() + sampleOf(0.3f + kRingOutSeconds + 0.001f), mix.end(),
                          [](float s) { return s == 0.0f; }));

  // Starting near the end, or past it, writes nothing beyond the mix.
  Signal shortMix(sampleOf(0.15f), 0.0f);
  addShout(recipe, shortMix);
  EXPECT_EQ(shortMix.size(), sampleOf(0.15f));
  recipe.start = 1.0f;
  Signal untouched(100, 0.0f);
  addShout(recipe, untouched);
  EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](float s) { return s == 0.0f; }));
}

// Mean amplitude over a spread of frequencies around freq, which steadies a noise measurement.
double bandLevel(const Signal& s, double freq, std::size_t begin, std::size_t end) {
  double sum = 0.0;
  constexpr int kProbes = 15;
  for (int i = 0; i < kProbes; ++i)
    sum += amplitudeAt(s, freq * (0.9 + 0.2 * i / (kProbes - 1)), begin, end);
  return sum / kProbes;
}

TEST(Whoosh, ItsBandMovesWithItsCentre) {
  WhooshRecipe recipe;
  recipe.centre = Envelope({{0.0f, 300.0f}, {1.0f, 3000.0f}}, Glide::Geometric);
  recipe.level = Envelope({{0.0f, 1.0f}, {1.0f, 1.0f}});
  recipe.hiss = 0.0f;
  Signal mix(kSampleRate, 0.0f);
  addWhoosh(recipe, mix);
  const std::size_t fifth = mix.size() / 5;
  const double earlyLow = bandLevel(mix, 330.0, 0, fifth);
  const double earlyHigh = bandLevel(mix, 2700.0, 0, fifth);
  const double lateLow = bandLevel(mix, 330.0, mix.size() - fifth, mix.size());
  const double lateHigh = bandLevel(mix, 2700.0, mix.size() - fifth, mix.size());
  EXPECT_GT(earlyLow, 3.0 * earlyHigh);
  EXPECT_GT(lateHigh, 3.0 * lateLow);
}

TEST(Whoosh, FollowsItsLevelAndStopsAtItsEnd) {
  WhooshRecipe recipe;
  recipe.start = 0.1f;
  recipe.centre = Envelope({{0.0f, 1000.0f}});
  recipe.level = Envelope({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 0.0f}});
  Signal mix(sampleOf(0.6f), 0.0f);
  addWhoosh(recipe, mix);
  EXPECT_LT(rms(mix, sampleOf(0.1f), sampleOf(0.13f)),
            0.3 * rms(mix, sampleOf(0.27f), sampleOf(0.33f)));
  EXPECT_TRUE(std::all_of(mix.begin() + sampleOf(0.5f + kRingOutSeconds + 0.001f), mix.end(),
                          [](float s) { return s == 0.0f; }));
}

TEST(Brass, PlaysItsNoteInTuneAndFallsSilentAfterTheRelease) {
  const std::array<BrassNote, 1> note{{{0.05f, 0.3f, 440.0f, 1.0f}}};
  Signal mix(sampleOf(0.6f), 0.0f);
  addBrass(note, 7, mix);
  // Past the lip scoop, the note's fundamental stands far above its neighbourhood.
  const std::size_t from = sampleOf(0.12f), to = sampleOf(0.34f);
  EXPECT_GT(amplitudeAt(mix, 440.0, from, to), 30.0 * amplitudeAt(mix, 466.0, from, to));
  // The release is over well before the mix ends; only the filters' last whisper remains.
  EXPECT_LT(rms(mix, sampleOf(0.5f), mix.size()), 1e-4 * rms(mix, from, to));
}

TEST(Room, AnImpulseLeavesATailThatDiesAwayAtTheGivenRate) {
  Signal mix(kSampleRate, 0.0f);
  mix[0] = 1.0f;
  addRoom(mix, 0.5f, 0.4f);
  EXPECT_EQ(mix[0], 1.0f);  // the dry sound passes unchanged
  const double early = rms(mix, sampleOf(0.05f), sampleOf(0.15f));
  const double late = rms(mix, sampleOf(0.45f), sampleOf(0.55f));
  EXPECT_GT(early, 0.0);
  // 0.4 s apart at a 60 dB fall per 0.4 s: about a thousandth, give or take the echo density.
  EXPECT_LT(late, early * 3e-3);
  EXPECT_GT(late, early * 1e-4);
}

}  // namespace
