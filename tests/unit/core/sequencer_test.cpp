/*
 * Drives an Actor through animation steps with StartSequence and AdvanceStep and checks its step,
 * ticksLeft and cue after a fixed number of updates. StartSequence loads a step into the actor;
 * each AdvanceStep then counts ticksLeft down or, if it was already 0, loads what follows: the
 * next step, a jump's target, or the same step again on hold. Apart from the jump test, the cases
 * run on kAnimSteps itself, so their numbers change with that table.
 */
#include <gtest/gtest.h>

#include "core/sequencer.h"

namespace {

TEST(Sequencer, StepWithTicksNIsCurrentForNPlusOneUpdates) {
  Actor actor;
  StartSequence(actor, &kAnimSteps[DiveSeq]);
  EXPECT_EQ(actor.ticksLeft, 6);
  EXPECT_EQ(actor.cue, 0);
  for (int i = 0; i < 6; ++i) AdvanceStep(actor);
  EXPECT_EQ(StepIndex(actor.step), 43);
  EXPECT_EQ(actor.ticksLeft, 0);
  AdvanceStep(actor);
  EXPECT_EQ(StepIndex(actor.step), 44);
  EXPECT_EQ(actor.ticksLeft, 4);
}

TEST(Sequencer, DiveReachesItsHoldStepInSeventeenUpdates) {
  Actor actor;
  StartSequence(actor, &kAnimSteps[DiveSeq]);
  int updates = 1;
  // Loading step 43 counts as update 1. Steps 43, 44 and 45 then take 7 + 5 + 4 = 16 advances, the
  // last of which loads step 46.
  while (actor.cue != kCueHold) {
    AdvanceStep(actor);
    ++updates;
  }
  EXPECT_EQ(updates, 17);
  EXPECT_EQ(StepIndex(actor.step), 46);
}

TEST(Sequencer, HoldStepCountsDownToMinusOneAndReloadsForever) {
  Actor actor;
  StartSequence(actor, &kAnimSteps[46]);  // DiveSeq's hold step, ticks 6
  for (int round = 0; round < 3; ++round) {
    for (int left = 5; left >= 0; --left) {
      AdvanceStep(actor);
      EXPECT_EQ(actor.ticksLeft, left);
    }
    AdvanceStep(actor);  // old value 0: reload
    EXPECT_EQ(StepIndex(actor.step), 46);
    EXPECT_EQ(actor.ticksLeft, 6);
    EXPECT_EQ(actor.cue, kCueHold);
  }
}

TEST(Sequencer, MarkerCueIsLoadedOnEntryAndThenActsLikePlain) {
  Actor actor;
  StartSequence(actor, &kAnimSteps[19]);  // ticks 4, then step 20 with cue 10
  for (int i = 0; i < 5; ++i) AdvanceStep(actor);
  EXPECT_EQ(StepIndex(actor.step), 20);
  EXPECT_EQ(actor.cue, 10);
  for (int i = 0; i < 23; ++i) AdvanceStep(actor);
  EXPECT_EQ(StepIndex(actor.step), 21);
  EXPECT_EQ(actor.cue, 10);
}

TEST(Sequencer, JumpStepContinuesAtItsTarget) {
  const SpriteFrame* frame = &kSpriteFrames[0];
  AnimStep steps[3] = {};
  steps[2] = {frame, 5, 13, nullptr};
  steps[0] = {frame, 1, kCueJump, &steps[2]};
  // Plain succession would land here; the second advance finds ticksLeft at 0 and has to pass over
  // this step.
  steps[1] = {frame, 9, 0, nullptr};
  Actor actor;
  StartSequence(actor, &steps[0]);
  AdvanceStep(actor);
  AdvanceStep(actor);
  EXPECT_EQ(actor.step, &steps[2]);
  EXPECT_EQ(actor.ticksLeft, 5);
  EXPECT_EQ(actor.cue, 13);
}

TEST(Sequencer, StartLeavesDrawnStepAlone) {
  Actor actor;
  actor.drawnStep = &kAnimSteps[3];
  StartSequence(actor, &kAnimSteps[RollSeq]);
  EXPECT_EQ(actor.drawnStep, &kAnimSteps[3]);
}

}  // namespace
