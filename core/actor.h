// The fighter record: behaviour state, position, speeds and animation cursor. Exactly two
// exist, actor 1 and actor 2, and actor 1 is always handled first.
#pragma once

#include <array>
#include <cstdint>

#include "core/anim_step.h"
#include "core/fixed16.h"

struct Actor {
  std::uint8_t phase = 0;
  std::uint8_t subState = 0;
  std::uint8_t routine = 0;
  std::uint8_t facing = 0;  // 0: as stored, forward is toward smaller x; 1: mirrored
  std::uint8_t prevFacing = 0;
  Fixed16 x = 0;
  Fixed16 y = 0;
  Fixed16 prevX = 0;
  Fixed16 prevY = 0;
  Fixed16 speedX = 0;
  Fixed16 speedY = 0;  // positive is upward
  Fixed16 decelX = 0;
  Fixed16 gravity = 0;
  const AnimStep* step = nullptr;
  const AnimStep* drawnStep = nullptr;
  std::int16_t ticksLeft = 0;
  std::int16_t cue = 0;

  friend bool operator==(const Actor&, const Actor&) = default;
};

extern std::array<Actor, 2> gActors;
