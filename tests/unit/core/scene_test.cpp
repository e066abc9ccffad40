/*
 * Checks how the two actors are placed, judged to be outside, respawned and updated, along with
 * the fixed-point and random helpers this rests on. The actors and the random generator are
 * globals, so the fixture resets the scene before each of its tests. Where a result depends on
 * chance, a test either seeds the generator again and repeats the draws in the same order, or
 * respawns often enough to collect every possible place.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/behaviour.h"
#include "core/random.h"
#include "core/scene.h"
#include "recording_seam.h"

namespace {

constexpr Fixed16 Px(double pixels) { return Fixed16(pixels * 65536); }

class Scene : public testing::Test {
 protected:
  void SetUp() override { ResetScene(); }
};

// Negative values tell the two roundings apart: truncation toward zero would turn -0.5 into 0
// rather than -1.
TEST(Fixed16, PixelDropsTheFractionTowardMinusInfinity) {
  EXPECT_EQ(PixelOf(Px(-0.5)), -1);
  EXPECT_EQ(PixelOf(Px(-128.5)), -129);
  EXPECT_EQ(PixelOf(Px(768.99)), 768);
  EXPECT_EQ(PixelOf(Px(3.0)), 3);
}

TEST(Random, IsTheClassicLinearCongruentialSequence) {
  SeedRandom(1);
  std::vector<int> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(NextRandom());
  EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  // Sets upper bits on purpose, so a seeding that replaced only the low 16 would be noticed.
  gRandom.state = 0xFFFF0000u;
  SeedRandom(7);
  EXPECT_EQ(gRandom.state, 7u) << "the upper bits are cleared";
}

TEST_F(Scene, PlacementOn640By480) {
  RecordingSeam seam({0, 0, 640, 480}, 1);
  PlaceActors(seam);
  // Repeats the draws of PlaceActors, which took its seed of 1 from the seam. The first two are 41
  // and 18467, and both leave 2 when divided by 3.
  SeedRandom(1);
  const int first = NextRandom() % 3, second = NextRandom() % 3;
  const Actor& a1 = gActors[0];
  const Actor& a2 = gActors[1];
  // The actors start 128 pixels beyond the sides, at 640 + 128 and 0 - 128, and face inward.
  EXPECT_EQ(a1.x, Px(768));
  EXPECT_EQ(a1.y, Px(240));
  EXPECT_EQ(a1.facing, 0);
  EXPECT_EQ(a1.routine, first);
  EXPECT_EQ(a2.x, Px(-128));
  EXPECT_EQ(a2.y, Px(240));
  EXPECT_EQ(a2.facing, 1);
  EXPECT_EQ(a2.routine, second);
  EXPECT_EQ(a1.step, nullptr);
  EXPECT_EQ(a2.drawnStep, nullptr);
  for (Actor& actor : gActors) EXPECT_FALSE(IsOutside(actor, seam.area)) << "on the margin";
}

// The quarter is cut to a whole number before doubling: 479 gives 119 and then 238, while 483
// gives 120 and then 240.
TEST_F(Scene, StartHeightIsTwiceTheTruncatedQuarter) {
  for (auto [height, y] : {std::pair{479, 238}, std::pair{480, 240}, std::pair{483, 240},
                           std::pair{1, 0}, std::pair{7, 2}}) {
    RecordingSeam seam({0, 0, 640, std::int16_t(height)}, 0);
    PlaceActors(seam);
    EXPECT_EQ(gActors[0].y, Px(y)) << height;
  }
}

// The margin is 128 pixels on each side, so x may run from -128 to 768 and y from -128 to 608.
// Whole pixels are compared: 768.99 counts as 768 and is inside, -128.01 counts as -129 and is
// outside.
TEST(EdgeTest, BoundsCountAsInside) {
  const PlayArea area{0, 0, 640, 480};
  struct Case {
    double x, y;
    bool outside;
  };
  for (Case c : {Case{768, 100, false}, Case{769, 100, true}, Case{-128, 100, false},
                 Case{-129, 100, true}, Case{-128.5, 100, true}, Case{768.99, 100, false},
                 Case{100, -128, false}, Case{100, -129, true}, Case{100, 608, false},
                 Case{100, 609, true}, Case{100, 608.99, false}, Case{100, -128.01, true}}) {
    Actor actor;
    actor.x = Px(c.x);
    actor.y = Px(c.y);
    EXPECT_EQ(IsOutside(actor, area), c.outside) << c.x << "," << c.y;
  }
}

TEST_F(Scene, RespawnCyclesTheRoutines) {
  Actor actor;
  actor.routine = 1;
  const PlayArea area{0, 0, 640, 480};
  std::vector<int> routines;
  for (int i = 0; i < 3; ++i) {
    RespawnActor(actor, area);
    routines.push_back(actor.routine);
  }
  EXPECT_EQ(routines, (std::vector<int>{2, 0, 1}));
}

TEST_F(Scene, RespawnIntoRowsEntersFromTheSideItFacesAwayFrom) {
  const PlayArea area{0, 0, 640, 480};
  std::set<Fixed16> ys;
  // With this many respawns each of the nine rows turns up, so the set can be compared for
  // equality and not just for membership.
  for (int i = 0; i < 400; ++i) {
    Actor actor;
    actor.routine = 2;  // the next is routine 0
    RespawnActor(actor, area);
    ASSERT_EQ(actor.routine, 0);
    ys.insert(actor.y);
    EXPECT_EQ(actor.x, actor.facing == 0 ? Px(768) : Px(-128));
  }
  std::set<Fixed16> rows;
  for (int row = 0; row <= 8; ++row) rows.insert(Px(row * 64));
  EXPECT_EQ(ys, rows) << "nine rows, the last below the bottom edge but inside the margin";

  std::set<Fixed16> lowYs;
  for (int i = 0; i < 100; ++i) {
    Actor actor;
    // A height of 63 holds no full 64-pixel row, yet two rows remain possible, 0 and 64.
    RespawnActor(actor, {0, 0, 640, 63});  // routine 0 gives 1
    lowYs.insert(actor.y);
  }
  EXPECT_EQ(lowYs, (std::set<Fixed16>{0, Px(64)}));
}

TEST_F(Scene, RespawnIntoDropInPicksOneOfSixteenColumnsOnTheTopEdge) {
  std::set<Fixed16> xs;
  for (int i = 0; i < 400; ++i) {
    Actor actor;
    actor.routine = 1;
    RespawnActor(actor, {0, 0, 640, 480});
    ASSERT_EQ(actor.routine, 2);
    xs.insert(actor.x);
    EXPECT_EQ(actor.y, 0);
  }
  std::set<Fixed16> columns;
  // A column is a sixteenth of the width, here 40 pixels, so the last one starts at 600.
  for (int c = 0; c < 16; ++c) columns.insert(Px(c * 40));
  EXPECT_EQ(xs, columns);

  Actor narrow;
  narrow.routine = 1;
  // A sixteenth of 15 is cut to 0, so whatever column is drawn, the actor lands at the left edge.
  RespawnActor(narrow, {0, 0, 15, 480});
  EXPECT_EQ(narrow.x, 0);
}

// The order of the draws matters, as swapping them would change every later scene from the same
// seed. A drop-in draws its facing and then its column; a row entry draws its row and then its
// side, where a set low bit means facing 0.
TEST_F(Scene, RespawnDrawsTwiceInTheOrderOfItsChoices) {
  const PlayArea area{0, 0, 640, 480};
  SeedRandom(99);
  const int facingDraw = NextRandom(), columnDraw = NextRandom();
  SeedRandom(99);
  Actor dropIn;
  dropIn.routine = 1;
  RespawnActor(dropIn, area);
  EXPECT_EQ(dropIn.facing, facingDraw & 1);
  EXPECT_EQ(dropIn.x, Px((columnDraw & 15) * 40));

  SeedRandom(99);
  const int rowDraw = NextRandom(), sideDraw = NextRandom();
  SeedRandom(99);
  Actor row;
  RespawnActor(row, area);
  EXPECT_EQ(row.y, Px((rowDraw % 9) * 64));
  EXPECT_EQ(row.facing, (sideDraw & 1) ? 0 : 1);
}

TEST_F(Scene, RespawnKeepsSpeedsAndAnimation) {
  Actor actor;
  actor.speedX = 5;
  actor.speedY = 6;
  actor.decelX = 7;
  actor.gravity = 8;
  actor.step = &kAnimSteps[12];
  actor.drawnStep = &kAnimSteps[11];
  actor.ticksLeft = 3;
  actor.cue = 11;
  actor.prevX = 9;
  actor.phase = 3;
  actor.subState = 2;
  // The four fields a respawn chooses are taken over from the result, and phase and sub-state must
  // become 0. Any other field that changes makes the comparison fail.
  Actor expected = actor;
  RespawnActor(actor, {0, 0, 640, 480});
  expected.routine = actor.routine;
  expected.facing = actor.facing;
  expected.x = actor.x;
  expected.y = actor.y;
  expected.phase = 0;
  expected.subState = 0;
  EXPECT_EQ(actor, expected);
}

TEST_F(Scene, AnActorLeavingIsDrawnOnceMoreAtItsNewPlaceThenRespawned) {
  RecordingSeam seam({0, 0, 640, 480}, 5);
  Actor& actor = gActors[0];
  actor.routine = RollAndPunch;
  actor.facing = 1;
  actor.x = Px(766);  // the dive starts in place, then moves 4 pixels right a frame
  actor.y = Px(100);
  UpdateActor(seam, actor);
  EXPECT_EQ(actor.routine, RollAndPunch);
  UpdateActor(seam, actor);
  // The second drawing at 770 shows that the actor is drawn before it is respawned, as a respawn
  // first would have recorded its new place.
  EXPECT_EQ(seam.drawnAt, (std::vector<Fixed16>{Px(766), Px(770)}));
  EXPECT_EQ(actor.routine, SomersaultAndDoublePunch) << "past right + 128, respawned";
  // The previous position is still the one from before the last move; the respawn leaves it alone.
  EXPECT_EQ(actor.prevX, Px(766));
  EXPECT_EQ(actor.phase, 0);
  EXPECT_EQ(actor.subState, 0);
}

TEST_F(Scene, SameSeedAndAreaRepeatFrameByFrame) {
  // Plays 3000 frames from a reset scene and keeps a copy of both actors after each, so two runs
  // are compared at every frame and not just at the end.
  auto run = [](std::uint16_t seed) {
    ResetScene();
    RecordingSeam seam({0, 0, 800, 600}, seed);
    PlaceActors(seam);
    std::vector<Actor> frames;
    for (int frame = 0; frame < 3000; ++frame) {
      for (Actor& actor : gActors) UpdateActor(seam, actor);
      frames.push_back(gActors[0]);
      frames.push_back(gActors[1]);
    }
    return frames;
  };
  EXPECT_EQ(run(321), run(321));
  // Guards against a seed that has no effect, which the comparison above would not notice.
  EXPECT_NE(run(321), run(322));
}

}  // namespace
