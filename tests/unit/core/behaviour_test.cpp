/*
 * Steps a fresh actor through its routines with BehaviourStep and pins exact update counts,
 * distances and sound cues. RunPhase drives one phase until the phase number changes and gathers
 * the totals that the PhaseTable tests compare for both facings. Cycles runs whole routines, so
 * its figures are the sums of their phases. The remaining tests step an actor themselves to check
 * random draws, the end of a slide and unknown states. A RecordingSeam takes the place of the
 * scene and collects the cues.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/behaviour.h"
#include "core/random.h"
#include "recording_seam.h"

namespace {

constexpr Fixed16 kStartX = 1000 * kFixedOne;
constexpr Fixed16 kStartY = 1000 * kFixedOne;
// Sixteen fraction bits hold the eighths of a pixel used below exactly, so results can be compared
// with EXPECT_EQ: Px(2.75) is 180224.
constexpr Fixed16 Px(double pixels) { return Fixed16(pixels * 65536); }

// What one run of a phase did, from the update that starts it to the one that reaches the
// last step of its sequence.
struct PhaseRun {
  int updates = 0;
  // Positive in the direction the actor faces, so one expected value serves both facings.
  Fixed16 forward = 0;
  Fixed16 down = 0;
  Fixed16 highest = 0;                  // the most the actor rose above its start
  Fixed16 flightRise = 0;               // how far the updates of sub-state 2 carried it up
  std::map<int, int> updatesBySubState;  // by the sub-state an update began in
  int standing = 0;                      // updates after the first that moved nothing
  std::vector<std::pair<int, int>> sounds;  // (update, cue)
};

// Starts the actor in sub-state defaults at the given phase. The update that changes the phase is
// still counted, and the limit of 1000 turns a phase that never ends into a failed count instead
// of a hang.
PhaseRun RunPhase(std::uint8_t routine, std::uint8_t phase, std::uint8_t facing) {
  Actor actor;
  actor.routine = routine;
  actor.phase = phase;
  actor.facing = facing;
  actor.x = kStartX;
  actor.y = kStartY;
  RecordingSeam seam;
  PhaseRun run;
  while (actor.phase == phase && run.updates < 1000) {
    const Fixed16 x = actor.x, y = actor.y;
    // Counted before the step, so an update that moves on to the next sub-state belongs to the one
    // it began in.
    ++run.updatesBySubState[actor.subState];
    const std::size_t soundsBefore = seam.sounds.size();
    const std::uint8_t subState = actor.subState;
    BehaviourStep(actor, seam);
    // y grows downwards, so old minus new is positive while the actor rises.
    if (subState == 2) run.flightRise += y - actor.y;
    ++run.updates;
    // Update numbers start at 1, because the counter has already been raised. An update adds at
    // most one entry, with the last cue it played.
    if (seam.sounds.size() > soundsBefore) run.sounds.emplace_back(run.updates, seam.sounds.back());
    if (run.updates > 1 && actor.x == x && actor.y == y) ++run.standing;
    run.highest = std::max(run.highest, kStartY - actor.y);
  }
  const Fixed16 moved = actor.x - kStartX;
  run.forward = actor.facing == 0 ? -moved : moved;
  run.down = actor.y - kStartY;
  return run;
}

// The parameter is the facing, an int so that the cases print as 0 and 1, not as characters.
class PhaseTable : public testing::TestWithParam<int> {};

// The 17th update begins in the dive's sub-states and starts the roll, so it counts towards the
// 17; the other 28 of the 45 begin later.
TEST_P(PhaseTable, DiveAndRoll) {
  const PhaseRun run = RunPhase(RollAndPunch, 0, GetParam());
  EXPECT_EQ(run.updates, 45);
  EXPECT_EQ(run.updatesBySubState.at(0) + run.updatesBySubState.at(1), 17)
      << "the roll starts in the 17th update";
  EXPECT_EQ(run.forward, Px(240));
  EXPECT_EQ(run.down, 0);
}

// The sub-state counts add up to the whole phase: 12 + 17 + 44 = 73.
TEST_P(PhaseTable, RisingPunch) {
  const PhaseRun run = RunPhase(RollAndPunch, 1, GetParam());
  EXPECT_EQ(run.updates, 73);
  EXPECT_EQ(run.updatesBySubState.at(0) + run.updatesBySubState.at(1), 12);
  EXPECT_EQ(run.updatesBySubState.at(2), 17);
  EXPECT_EQ(run.updatesBySubState.at(3), 44);
  EXPECT_EQ(run.forward, Px(68));
  EXPECT_EQ(run.flightRise, Px(85));
  EXPECT_EQ(run.down, Px(2.75));
  EXPECT_EQ(run.sounds, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_P(PhaseTable, Somersault) {
  const PhaseRun run = RunPhase(SomersaultAndDoublePunch, 0, GetParam());
  EXPECT_EQ(run.updates, 63);
  EXPECT_EQ(run.standing, 12);
  EXPECT_EQ(run.forward, Px(200));
  EXPECT_EQ(run.down, Px(59.375));
  EXPECT_TRUE(run.sounds.empty());
}

TEST_P(PhaseTable, DoublePunch) {
  const PhaseRun run = RunPhase(SomersaultAndDoublePunch, 1, GetParam());
  EXPECT_EQ(run.updates, 128);
  EXPECT_EQ(run.sounds, (std::vector<std::pair<int, int>>{{1, 2}, {48, 3}}));
  EXPECT_EQ(run.updatesBySubState.at(3), 25) << "the rising punch lasts until its speed runs out";
  EXPECT_EQ(run.forward, Px(218));
  EXPECT_EQ(run.down, -Px(31.875));
}

// The actor first rises 6.375 pixels, then ends 132 below its start.
TEST_P(PhaseTable, DropIn) {
  const PhaseRun run = RunPhase(DropInAndPose, 0, GetParam());
  EXPECT_EQ(run.updates, 46);
  EXPECT_EQ(run.standing, 12);
  EXPECT_EQ(run.highest, Px(6.375));
  EXPECT_EQ(run.forward, 0);
  EXPECT_EQ(run.down, Px(132));
}

TEST_P(PhaseTable, PosesStandStill) {
  // The third value only says whether a sound is expected; the cue number itself is not compared
  // here.
  for (auto [phase, updates, sound] : {std::tuple{1, 52, 0}, std::tuple{4, 88, 4}}) {
    const PhaseRun run = RunPhase(DropInAndPose, std::uint8_t(phase), GetParam());
    EXPECT_EQ(run.updates, updates) << "phase " << phase;
    EXPECT_EQ(run.down, 0);
    EXPECT_EQ(run.sounds.empty(), sound == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothFacings, PhaseTable, testing::Values(0, 1));

// One full cycle of a routine, from phase 0 back to phase 0.
struct CycleCase {
  std::uint8_t routine;
  int updates;
  double forward;
  double down;
};

// GoogleTest finds this through CycleCase's namespace. The casts to int matter because a
// std::uint8_t would print as a character.
void PrintTo(const std::tuple<CycleCase, std::uint8_t>& c, std::ostream* out) {
  *out << "routine " << int(std::get<0>(c).routine) << " facing "
       << (std::get<1>(c) == 0 ? "left" : "right");
}

class Cycles : public testing::TestWithParam<std::tuple<CycleCase, std::uint8_t>> {};

TEST_P(Cycles, LengthAndDistance) {
  const auto [c, facing] = GetParam();
  Actor actor;
  actor.routine = c.routine;
  actor.facing = facing;
  actor.x = kStartX;
  actor.y = kStartY;
  RecordingSeam seam;
  int updates = 0;
  // The cycle begins in phase 0, so returning there counts only once another phase has been seen;
  // otherwise the loop would end before its first step.
  bool left = false;
  while (!(left && actor.phase == 0) && updates < 1000) {
    BehaviourStep(actor, seam);
    ++updates;
    left = left || actor.phase != 0;
  }
  EXPECT_EQ(updates, c.updates);
  const Fixed16 moved = actor.x - kStartX;
  EXPECT_EQ(facing == 0 ? -moved : moved, Px(c.forward));
  EXPECT_EQ(actor.y - kStartY, Px(c.down));
}

// The figures are the sums of the two phases above: 45 + 73 = 118 updates and 240 + 68 = 308
// pixels, then 63 + 128 = 191 updates and 59.375 - 31.875 = 27.5 pixels down.
INSTANTIATE_TEST_SUITE_P(Routines, Cycles,
                         testing::Combine(testing::Values(CycleCase{RollAndPunch, 118, 308, 2.75},
                                                          CycleCase{SomersaultAndDoublePunch, 191,
                                                                    418, 27.5}),
                                          testing::Values(0, 1)));

TEST(DropInAndPose, CycleTakes304UpdatesAndTwoRandomDraws) {
  SeedRandom(1234);
  RandomState expected = gRandom;
  std::swap(expected, gRandom);
  NextRandom();
  NextRandom();
  // Puts the seeded state back for the run and leaves the state after two draws in expected.
  std::swap(expected, gRandom);

  Actor actor;
  actor.routine = DropInAndPose;
  RecordingSeam seam;
  int updates = 0;
  bool left = false;
  while (!(left && actor.phase == 0) && updates < 1000) {
    BehaviourStep(actor, seam);
    ++updates;
    left = left || actor.phase != 0;
  }
  EXPECT_EQ(updates, 304);
  EXPECT_EQ(gRandom.state, expected.state);
  EXPECT_EQ(seam.sounds, (std::vector<int>{1, 4}));
}

TEST(DoublePunch, GroundSlideStopsAfterSeventeenFramesAndStaysStopped) {
  Actor actor;
  actor.routine = SomersaultAndDoublePunch;
  actor.phase = 1;
  actor.x = kStartX;
  RecordingSeam seam;
  int framesUntilStopped = 0;
  bool stopped = false;
  Fixed16 stoppedAt = 0;
  while (actor.subState != 3) {
    BehaviourStep(actor, seam);
    // Looks only at updates that end in sub-state 2 with cue 11, the ground slide.
    if (actor.subState != 2 || actor.cue != 11) continue;
    if (!stopped) {
      ++framesUntilStopped;
      // The update that brings decelX to 0 is itself counted as the 17th; from the next one on,
      // position and speed must stay as they are.
      stopped = actor.decelX == 0;
      stoppedAt = actor.x;
    } else {
      EXPECT_EQ(actor.x, stoppedAt);
      EXPECT_EQ(actor.speedX, 0);
    }
  }
  EXPECT_EQ(framesUntilStopped, 17);
  EXPECT_EQ(kStartX - actor.x, Px(68));
}

TEST(BehaviourStep, UnknownRoutinePhaseOrSubStateDoesNothing) {
  // The first case has an unknown routine, the next three an unknown phase and the last three an
  // unknown sub-state.
  for (auto [routine, phase, subState] :
       {std::tuple{3, 0, 0}, std::tuple{0, 2, 0}, std::tuple{1, 2, 0}, std::tuple{2, 5, 0},
        std::tuple{0, 0, 3}, std::tuple{1, 1, 5}, std::tuple{2, 1, 2}}) {
    Actor actor;
    actor.routine = std::uint8_t(routine);
    actor.phase = std::uint8_t(phase);
    actor.subState = std::uint8_t(subState);
    actor.x = kStartX;
    // The whole actor is compared with this copy, so a change to a compared field other than the
    // position also fails.
    const Actor before = actor;
    RecordingSeam seam;
    BehaviourStep(actor, seam);
    EXPECT_EQ(actor, before)
        << routine << "/" << phase << "/" << subState;
  }
}

}  // namespace
