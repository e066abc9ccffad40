// The fighter's skeleton in every frame's pose: joints bend only the way a body can, and a
// limb told to reach a point gets there when the point is in reach.
#include <gtest/gtest.h>

#include "core/sprite_frame.h"
#include "tools/sheetgen/poses.h"
#include "tools/sheetgen/skeleton.h"

namespace sheetgen {
namespace {

// A degree of slack for limbs that are held straight.
constexpr float kStraight = -1.0f;

TEST(Poses, ElbowsAndKneesNeverBendBackwards) {
  for (int frame = 0; frame < kSpriteFrameCount; ++frame) {
    const Skeleton s = Solve(FramePose(frame));
    EXPECT_GE(ElbowFlexion(s.nearArm), kStraight) << "near elbow, frame " << frame;
    EXPECT_GE(ElbowFlexion(s.farArm), kStraight) << "far elbow, frame " << frame;
    EXPECT_GE(KneeFlexion(s.nearLeg), kStraight) << "near knee, frame " << frame;
    EXPECT_GE(KneeFlexion(s.farLeg), kStraight) << "far knee, frame " << frame;
  }
}

TEST(Skeleton, ReachPutsTheWristOnATargetInReachWithTheElbowBentForward) {
  const Vec2 targets[] = {{20, 30}, {-10, 5}, {14, 44}, {16, 4}, {2, 40}};
  for (const Vec2& target : targets) {
    Pose pose;
    pose.nearArm = Reach(target, 0);
    const Chain arm = Solve(pose).nearArm;
    EXPECT_NEAR(arm.end.x, target.x, 1e-3f);
    EXPECT_NEAR(arm.end.y, target.y, 1e-3f);
    EXPECT_NEAR(Length(arm.middle - arm.root), bones::kUpperArm, 1e-3f);
    EXPECT_NEAR(Length(arm.end - arm.middle), bones::kForearm, 1e-3f);
    EXPECT_GT(ElbowFlexion(arm), 0) << target.x << "," << target.y;
  }
}

TEST(Skeleton, ReachOutOfRangeStretchesTheLimbTowardTheTarget) {
  Pose pose;
  pose.farLeg = Reach({0, -200}, 0);
  const Chain leg = Solve(pose).farLeg;
  EXPECT_NEAR(Length(leg.end - leg.root), bones::kThigh + bones::kShin, 0.05f);
  EXPECT_LT(leg.end.y, leg.root.y - 45);
}

}  // namespace
}  // namespace sheetgen
