// A small brass section for the victory fanfare: each note a band-limited tone whose
// brightness follows its loudness, as a horn's does, with a lip scoop into the pitch and a
// vibrato on long notes; the section shares one bell resonance.
#pragma once

#include <cstdint>
#include <span>

#include "tools/soundgen/signal.h"

namespace soundgen {

struct BrassNote {
  float start;   // seconds into the effect
  float length;  // seconds until the release begins
  float freq;    // Hz
  float level;
};

// Adds the notes to mix; whatever falls past the end of mix is dropped.
void addBrass(std::span<const BrassNote> notes, std::uint32_t seed, Signal& mix);

}  // namespace soundgen
