#include "tools/soundgen/brass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/biquad.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/harmonic_oscillator.h"
#include "tools/soundgen/noise.h"

namespace soundgen {

namespace {

constexpr float kRelease = 0.06f;
constexpr float kScoopDepth = 0.035f;  // how flat the lips start, as a fraction
constexpr float kScoopSeconds = 0.018f;
constexpr float kVibratoRate = 5.6f;
constexpr float kVibratoDepth = 0.006f;
constexpr float kVibratoDelay = 0.12f;  // short notes never reach it
constexpr float kDarkTilt = 2.6f;       // tilt when barely sounding
constexpr float kBrightTilt = 1.05f;    // tilt at full blow

void addNote(const BrassNote& note, Noise& noise, Signal& bus) {
  const std::size_t first = sampleOf(note.start);
  if (first >= bus.size()) return;
  const std::size_t count = std::min(sampleOf(note.length + kRelease), bus.size() - first);
  // A quick attack that overshoots a little, then settles: the "ta" of a tongued note.
  const Envelope blow({{0.0f, 0.0f},
                       {0.016f, 1.0f},
                       {0.07f, 0.82f},
                       {note.length, 0.78f},
                       {note.length + kRelease, 0.0f}},
                      Glide::Smooth);
  HarmonicOscillator tone;
  const float vibratoPhase = 2.0f * std::numbers::pi_v<float> * noise.next();
  float cycleRate = 1.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = secondsOf(i);
    if (tone.wrapped()) cycleRate = 1.0f + 0.002f * noise.next();
    const float level = blow.at(t);
    const float scoop = 1.0f - kScoopDepth * std::exp(-t / kScoopSeconds);
    const float vibratoAmount = std::clamp((t - kVibratoDelay) / 0.1f, 0.0f, 1.0f);
    const float vibrato =
        1.0f + kVibratoDepth * vibratoAmount *
                   std::sin(2.0f * std::numbers::pi_v<float> * kVibratoRate * t + vibratoPhase);
    const float tilt = kDarkTilt + (kBrightTilt - kDarkTilt) * level;
    bus[first + i] += note.level * level * tone.next(note.freq * scoop * vibrato * cycleRate, tilt);
  }
}

}  // namespace

void addBrass(std::span<const BrassNote> notes, std::uint32_t seed, Signal& mix) {
  Noise noise(seed);
  Signal bus(mix.size(), 0.0f);
  for (const BrassNote& note : notes) addNote(note, noise, bus);

  // The bell: a broad lift where horns sing, and the highest harmonics rolled off.
  Biquad bell, rolloff;
  bell.setPeak(1300.0f, 1.1f, 5.0f);
  rolloff.setLowPass(5200.0f, 0.7f);
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += rolloff.process(bell.process(bus[i]));
}

}  // namespace soundgen
