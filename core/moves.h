// The moves that two routines share; each ends by handing over to the phase that follows it
// in the calling routine.
#pragma once

#include "core/actor.h"
#include "core/scene_seam.h"

// Motion constants, all exact in 16.16.
constexpr Fixed16 kRollSpeed = 4 * kFixedOne;
constexpr Fixed16 kRollJump = 64 * kFixedOne;
constexpr Fixed16 kPunchSpeed = 8 * kFixedOne;
constexpr Fixed16 kSecondPunchSpeedX = 12 * kFixedOne;
constexpr Fixed16 kSecondPunchSpeedY = 10 * kFixedOne;
constexpr Fixed16 kDropInSpeedY = 2 * kFixedOne;
constexpr Fixed16 kDecel = kFixedOne / 2;
constexpr Fixed16 kGravity = kFixedOne * 3 / 8;
constexpr Fixed16 kSomersaultFallRate = kFixedOne * 3 / 8;

// Sound cues.
constexpr int kSoundRisingPunch = 1;
constexpr int kSoundDoublePunch = 2;
constexpr int kSoundSecondPunch = 3;
constexpr int kSoundVictory = 4;

void DiveAndRoll(Actor& actor, std::uint8_t nextPhase);
void RisingPunch(Actor& actor, SceneSeam& seam, std::uint8_t nextPhase);

// Shared motion rules.
void MoveForward(Actor& actor);  // forward by speedX in a slowing move
void Fall(Actor& actor);         // y -= speedY, then speedY -= gravity
void EnterPhase(Actor& actor, std::uint8_t phase);
