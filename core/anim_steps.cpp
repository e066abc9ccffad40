/*
 * Supplies the constant animation table that the behaviour code indexes by sequence start. The
 * rows lie end to end, so the numbers in SequenceStart are offsets into this exact order: DiveSeq
 * is 43 because 5 + 4 + 8 + 9 + 17 steps come before it. Adding or removing a row shifts the
 * starts after it and changes kAnimStepCount.
 */
#include "core/anim_step.h"

namespace {

// Keeps a pointer to the sprite frame, so steps can share one, as the last two stance steps share
// frame 3.
constexpr AnimStep Step(int frame, std::int16_t ticks, std::uint8_t cue) {
  return AnimStep{&kSpriteFrames[frame], ticks, cue, nullptr};
}

}  // namespace

// frame, ticks, cue
const std::array<AnimStep, kAnimStepCount> kAnimSteps = {{
    // StanceSeq
    Step(0, 6, 0), Step(1, 6, 0), Step(2, 6, 0), Step(3, 6, 0), Step(3, 6, 1),
    // FistPoseSeq
    Step(24, 8, 0), Step(25, 8, 0), Step(26, 32, 0), Step(26, 8, 1),
    // VictoryPoseSeq
    Step(27, 8, 0), Step(28, 8, 0), Step(29, 8, 0), Step(30, 8, 0), Step(31, 8, 0),
    Step(32, 8, 0), Step(33, 32, 0), Step(33, 8, 1),
    // RisingPunchSeq
    Step(4, 2, 0), Step(5, 2, 0), Step(6, 4, 0), Step(7, 22, 10), Step(8, 6, 10),
    Step(9, 14, 11), Step(10, 6, 12), Step(40, 8, 12), Step(40, 2, 1),
    // DoublePunchSeq
    Step(4, 3, 0), Step(4, 10, 10), Step(5, 4, 11), Step(6, 4, 11), Step(7, 8, 11),
    Step(8, 4, 11), Step(9, 4, 11), Step(10, 2, 11), Step(4, 2, 12), Step(5, 3, 13),
    Step(6, 5, 13), Step(7, 26, 14), Step(8, 6, 14), Step(9, 16, 15), Step(10, 6, 16),
    Step(40, 8, 16), Step(40, 2, 1),
    // DiveSeq
    Step(17, 6, 0), Step(18, 4, 0), Step(19, 3, 0), Step(19, 6, 1),
    // RollSeq
    Step(20, 6, 0), Step(21, 6, 0), Step(22, 6, 0), Step(23, 6, 0), Step(23, 6, 1),
    // SomersaultSeq
    Step(11, 16, 0), Step(16, 4, 0), Step(12, 4, 0), Step(13, 4, 0), Step(14, 4, 0),
    Step(15, 8, 0), Step(16, 4, 0), Step(40, 10, 10), Step(40, 2, 1),
    // DropInSeq
    Step(34, 3, 0), Step(35, 3, 0), Step(36, 3, 0), Step(37, 3, 0), Step(38, 6, 0),
    Step(39, 10, 0), Step(40, 10, 10), Step(40, 2, 1),
}};

int StepIndex(const AnimStep* step) {
  if (step == nullptr) return -1;
  // Pointer subtraction counts whole steps, so the pointer must lie inside kAnimSteps;
  // &kAnimSteps[47] gives 47.
  return int(step - kAnimSteps.data());
}
