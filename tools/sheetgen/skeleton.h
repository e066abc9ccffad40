// The fighter's skeleton: fixed bone lengths, and the joint positions that a pose gives them.
// Positions are in the body's frame: the pelvis at the origin, forward +x, up +y, before the
// whole-body pitch of the pose is applied.
#pragma once

#include "tools/sheetgen/pose.h"

namespace sheetgen {

namespace bones {
constexpr float kShin = 23;
constexpr float kThigh = 23;
constexpr float kSpineLow = 11;
constexpr float kSpineHigh = 19;
constexpr float kNeck = 3.5f;
constexpr float kUpperArm = 18;
constexpr float kForearm = 16;
}  // namespace bones

struct Chain {
  Vec2 root;    // shoulder or hip
  Vec2 middle;  // elbow or knee
  Vec2 end;     // wrist or ankle
  Vec2 endDir;  // the fist's axis, or the foot from heel to toes
};

struct Skeleton {
  Vec2 pelvis;
  Vec2 waist;
  Vec2 neck;  // base of the neck, top of the spine
  Vec2 headCentre;
  Vec2 lowDir;    // pelvis to waist
  Vec2 chestDir;  // waist to neck
  Vec2 headDir;   // chin to crown
  Chain nearArm;
  Chain farArm;
  Chain nearLeg;
  Chain farLeg;
};

Skeleton Solve(const Pose& pose);

// Flexion of the elbow or knee in degrees, positive in the direction the joint can bend.
float ElbowFlexion(const Chain& arm);
float KneeFlexion(const Chain& leg);

}  // namespace sheetgen
