// A shouted syllable from a model of the voice: a glottal buzz with the small irregularities
// of a real larynx (jitter, shimmer, an alternate-cycle rasp) and breath noise riding on each
// opening, an optional "h" of breath alone, all shaped by a cascade of formant resonators that
// follows a vowel path.
#pragma once

#include <cstdint>

#include "tools/soundgen/envelope.h"
#include "tools/soundgen/signal.h"
#include "tools/soundgen/vowel.h"

namespace soundgen {

struct ShoutRecipe {
  float start = 0.0f;   // seconds into the effect; the curves below count from here
  Envelope pitch;       // Hz
  Envelope voicing;     // level of the glottal buzz
  Envelope aspiration;  // level of breath heard on its own, as in an "h"
  Envelope tilt;        // spectral tilt of the buzz: lower is brighter and harder
  VowelPath vowels;
  float jitter = 0.005f;  // cycle-to-cycle pitch deviation, as a fraction
  float shimmer = 0.05f;  // cycle-to-cycle level deviation, as a fraction
  float growl = 0.0f;     // level difference between alternate cycles, heard as rasp
  float drift = 0.006f;   // slow wandering of the pitch, as a fraction
  float breath = 0.04f;   // noise in the buzz, relative to its level
  std::uint32_t seed = 1;
};

// Adds the shout to mix; whatever falls past the end of mix is dropped.
void addShout(const ShoutRecipe& recipe, Signal& mix);

}  // namespace soundgen
