/*
 * Advances one shared 32-bit state, wrapping on overflow, and returns its bits 16 to 30.
 */
#include "core/random.h"

RandomState gRandom;

void SeedRandom(std::uint16_t seed) { gRandom.state = seed; }

std::uint16_t NextRandom() {
  gRandom.state = gRandom.state * 214013u + 2531011u;
  return std::uint16_t((gRandom.state >> 16) & 0x7FFF);
}
