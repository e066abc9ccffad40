/*
 * Pairs each sound's name and length with the function that composes it, and renders one on
 * request: a silent mix of that length is filled by the composer, mastered, converted to 16-bit
 * samples and encoded.
 */
#include "tools/soundgen/effects.h"

#include <array>

#include "tools/soundgen/mastering.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/wave_writer.h"

namespace soundgen {

namespace {

constexpr std::array kEffects{
    Effect{"SOUND1", 18252, composeRisingPunch},
    Effect{"SOUND2", 12375, composeDoublePunch},
    Effect{"SOUND3", 25560, composeTakeOff},
    Effect{"SOUND4", 15288, composeVictory},
};

}  // namespace

std::span<const Effect> effects() { return kEffects; }

std::vector<std::uint8_t> renderWave(const Effect& effect) {
  Signal mix(effect.samples, 0.0f);
  effect.compose(mix);
  master(mix);
  return encodeWave(toPcm16(mix));
}

}  // namespace soundgen
