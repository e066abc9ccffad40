// The rush of air past a fast-moving limb: noise through a band that moves with the speed of
// the movement, with a softer band an octave and a half above it for the hiss of the air and
// an irregular flutter like cloth snapping.
#pragma once

#include <cstdint>

#include "tools/soundgen/envelope.h"
#include "tools/soundgen/signal.h"

namespace soundgen {

struct WhooshRecipe {
  float start = 0.0f;  // seconds into the effect; the curves below count from here
  Envelope centre;     // Hz, centre of the band
  Envelope level;
  float q = 1.5f;             // sharpness of the band
  float hiss = 0.3f;          // level of the upper band, relative to the main one
  float flutter = 0.0f;       // depth of the level flutter, 0 to 1
  float flutterRate = 25.0f;  // Hz, roughly how fast the flutter moves
  std::uint32_t seed = 1;
};

// Adds the whoosh to mix; whatever falls past the end of mix is dropped.
void addWhoosh(const WhooshRecipe& recipe, Signal& mix);

}  // namespace soundgen
