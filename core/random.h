// The scene's one random sequence: a linear congruential generator with a 32-bit state,
// seeded once per run. Every choice of the animation is drawn from it in order.
#pragma once

#include <cstdint>

struct RandomState {
  std::uint32_t state = 0;
};

extern RandomState gRandom;

void SeedRandom(std::uint16_t seed);

// A number from 0 to 32767; advances the state.
std::uint16_t NextRandom();
