#include <gtest/gtest.h>

#include <array>

#include "core/anim_step.h"
#include "core/sequencer.h"

namespace {

TEST(SpriteFrames, EveryFrameLiesInTheSheetWithItsHotSpotNearTheBottom) {
  int maxRight = 0, maxBottom = 0;
  for (const SpriteFrame& f : kSpriteFrames) {
    EXPECT_GE(f.srcX, 0);
    EXPECT_GE(f.srcY, 0);
    EXPECT_LE(f.srcX + f.width, kSheetWidth);
    EXPECT_LE(f.srcY + f.height, kSheetHeight);
    EXPECT_LE(f.height - f.hotY, 20) << "frame " << (&f - kSpriteFrames.data());
    EXPECT_GE(f.hotY, 0);
    maxRight = std::max(maxRight, f.srcX + f.width);
    maxBottom = std::max(maxBottom, f.srcY + f.height);
  }
  // The limits in the loop are only upper bounds; these equalities also fail when no frame reaches
  // column 2560 or row 256 any more.
  EXPECT_EQ(maxRight, 2560);
  EXPECT_EQ(maxBottom, 256);
}

// The first step of every sequence, in table order, and one past the table's end.
constexpr std::array kSequenceBounds = {StanceSeq,   FistPoseSeq, VictoryPoseSeq,
                                        RisingPunchSeq, DoublePunchSeq, DiveSeq,
                                        RollSeq,     SomersaultSeq, DropInSeq,
                                        SequenceStart(kAnimStepCount)};

TEST(AnimSteps, EverySequenceRunsToTheStepBeforeTheNextAndEndsWithItsOnlyHoldStep) {
  for (std::size_t s = 0; s + 1 < kSequenceBounds.size(); ++s) {
    const int first = kSequenceBounds[s], last = kSequenceBounds[s + 1] - 1;
    SCOPED_TRACE(testing::Message() << "sequence from step " << first);
    ASSERT_LT(first, last);
    for (int i = first; i <= last; ++i) {
      EXPECT_EQ(kAnimSteps[i].cue == kCueHold, i == last) << "step " << i;
      EXPECT_EQ(kAnimSteps[i].jumpTarget, nullptr) << "step " << i;
    }
  }
}

// The cue codes are plain, hold, or the routines' markers 10 to 16; within a sequence the
// markers only rise, since each marks a later part of the move than the one before.
TEST(AnimSteps, CuesArePlainHoldOrMarkersThatRiseWithinASequence) {
  for (std::size_t s = 0; s + 1 < kSequenceBounds.size(); ++s) {
    int lastMarker = 0;
    for (int i = kSequenceBounds[s]; i < kSequenceBounds[s + 1]; ++i) {
      const int cue = kAnimSteps[i].cue;
      EXPECT_TRUE(cue == kCuePlain || cue == kCueHold || (cue >= 10 && cue <= 16)) << "step " << i;
      if (cue < 10) continue;
      EXPECT_GE(cue, lastMarker) << "step " << i;
      lastMarker = cue;
    }
  }
}

TEST(AnimSteps, EveryFrameButTheLastTwoIsShownByAStep) {
  std::array<bool, kSpriteFrameCount> shown{};
  for (const AnimStep& step : kAnimSteps) shown[step.frame - kSpriteFrames.data()] = true;
  for (int f = 0; f < kSpriteFrameCount; ++f) EXPECT_EQ(shown[f], f < 41) << "frame " << f;
}

// What the sequencer does with a sequence from the update that starts it to the one that
// reaches its hold step: how many updates, the first update with a given cue, and how many
// updates at the end show the stance after landing (frame 40).
struct SequenceTiming {
  const char* name;
  int first;
  int updates;
  int firstCue = 0;
  int firstUpdateWithCue = 0;
  int standingAtTheEnd = 0;
};

TEST(AnimSteps, SequencesTakeTheUpdatesOfTheirMoves) {
  const SequenceTiming cases[] = {
      {"fist-raised pose", FistPoseSeq, 52},
      {"victory pose", VictoryPoseSeq, 88},
      {"dive, the roll starting in the frame that reaches its hold", DiveSeq, 17},
      {"roll: the dive and roll take 45 with the 17th shared", RollSeq, 45 - 17 + 1},
      {"rising punch", RisingPunchSeq, 73},
      {"double punch, the second punch taking off in the 48th", DoublePunchSeq, 128, 12, 48},
      {"somersault, the last 12 standing", SomersaultSeq, 63, 0, 0, 12},
      {"drop-in, the last 12 standing", DropInSeq, 46, 0, 0, 12},
  };
  for (const SequenceTiming& c : cases) {
    SCOPED_TRACE(c.name);
    Actor actor;
    StartSequence(actor, &kAnimSteps[c.first]);
    int updates = 1, firstWithCue = 0, standingRun = 0;
    for (;; ++updates) {
      if (c.firstCue != 0 && firstWithCue == 0 && actor.cue == c.firstCue) firstWithCue = updates;
      standingRun = actor.step->frame == &kSpriteFrames[40] ? standingRun + 1 : 0;
      if (actor.cue == kCueHold || updates > 1000) break;
      AdvanceStep(actor);
    }
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(firstWithCue, c.firstUpdateWithCue);
    if (c.standingAtTheEnd != 0) {
      EXPECT_EQ(standingRun, c.standingAtTheEnd);
    }
  }
}

TEST(AnimSteps, StepIndexCountsFromTheTablesStart) {
  EXPECT_EQ(StepIndex(nullptr), -1);
  EXPECT_EQ(StepIndex(&kAnimSteps[0]), 0);
  EXPECT_EQ(StepIndex(&kAnimSteps.back()), kAnimStepCount - 1);
}

}  // namespace
