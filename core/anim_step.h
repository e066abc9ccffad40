// One step of an animation sequence and the constant table of all 69 steps. A sequence is a
// run of consecutive steps that ends with a hold step; the cue code tells the sequencer when
// to stay or jump and tells the behaviour routines when to change what they do.
#pragma once

#include <array>
#include <cstdint>

#include "core/sprite_frame.h"

struct AnimStep {
  const SpriteFrame* frame;
  std::int16_t ticks;  // extra frames the step stays current
  std::uint8_t cue;
  const AnimStep* jumpTarget;  // followed after a jump step; none in the table
};

// Cue codes as the sequencer reads them; 10 to 16 are markers for the routines.
constexpr std::int16_t kCuePlain = 0;
constexpr std::int16_t kCueHold = 1;
constexpr std::int16_t kCueJump = 2;

constexpr int kAnimStepCount = 69;

extern const std::array<AnimStep, kAnimStepCount> kAnimSteps;

// The first step of each sequence.
enum SequenceStart : int {
  StanceSeq = 0,
  FistPoseSeq = 5,
  VictoryPoseSeq = 9,
  RisingPunchSeq = 17,
  DoublePunchSeq = 26,
  DiveSeq = 43,
  RollSeq = 47,
  SomersaultSeq = 52,
  DropInSeq = 61,
};

// The table index of a step, or -1 for none.
int StepIndex(const AnimStep* step);
