#include <gtest/gtest.h>

#include "core/anim_step.h"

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
  EXPECT_EQ(maxRight, 2560);
  EXPECT_EQ(maxBottom, 256);
}

struct SequenceCase {
  int first;
  int last;
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << "steps " << c.first << " to " << c.last;
}

class Sequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(Sequences, EndWithTheOnlyHoldStepAndUseNoJumps) {
  const auto [first, last] = GetParam();
  for (int i = first; i <= last; ++i) {
    EXPECT_EQ(kAnimSteps[i].cue == kCueHold, i == last) << "step " << i;
    EXPECT_NE(kAnimSteps[i].cue, kCueJump);
    EXPECT_EQ(kAnimSteps[i].jumpTarget, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(All, Sequences,
                         testing::Values(SequenceCase{StanceSeq, 4}, SequenceCase{FistPoseSeq, 8},
                                         SequenceCase{VictoryPoseSeq, 16},
                                         SequenceCase{RisingPunchSeq, 25},
                                         SequenceCase{DoublePunchSeq, 42},
                                         SequenceCase{DiveSeq, 46}, SequenceCase{RollSeq, 51},
                                         SequenceCase{SomersaultSeq, 60},
                                         SequenceCase{DropInSeq, 68}));

TEST(AnimSteps, SpotChecksOfTheTable) {
  struct Row {
    int step, frame, ticks, cue;
  };
  for (Row row : {Row{7, 26, 32, 0}, Row{20, 7, 22, 10}, Row{27, 4, 10, 10}, Row{34, 4, 2, 12},
                  Row{37, 7, 26, 14}, Row{52, 11, 16, 0}, Row{59, 40, 10, 10},
                  Row{66, 39, 10, 0}}) {
    const AnimStep& s = kAnimSteps[row.step];
    EXPECT_EQ(s.frame - kSpriteFrames.data(), row.frame) << "step " << row.step;
    EXPECT_EQ(s.ticks, row.ticks) << "step " << row.step;
    EXPECT_EQ(s.cue, row.cue) << "step " << row.step;
  }
  EXPECT_EQ(StepIndex(nullptr), -1);
  EXPECT_EQ(StepIndex(&kAnimSteps[68]), 68);
}

}  // namespace
