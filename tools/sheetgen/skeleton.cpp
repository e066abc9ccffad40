#include "tools/sheetgen/skeleton.h"

#include <algorithm>
#include <cmath>

namespace sheetgen {

namespace {

// The forward normal of an upward body axis.
Vec2 Forward(Vec2 up) { return Rotated(up, -90); }

// The middle joint of a two-bone limb whose end is moved to `end` (or as near as the bones
// reach). Of the two places the joint can take, the one where it bends the way a body bends
// is kept: the forearm turns counter-clockwise from the upper arm (bendSign +1), the shin
// clockwise from the thigh (bendSign -1).
Vec2 TwoBoneMiddle(Vec2 root, Vec2& end, float l1, float l2, float bendSign) {
  const Vec2 d = end - root;
  const float dist = std::clamp(Length(d), std::fabs(l1 - l2) + 0.01f, l1 + l2 - 0.01f);
  const Vec2 u = Normalised(d);
  end = root + u * dist;
  const float along = (l1 * l1 + dist * dist - l2 * l2) / (2 * dist);
  const float across = std::sqrt(std::max(0.0f, l1 * l1 - along * along));
  const Vec2 middle = root + u * along - Perp(u) * across;
  if (Cross(middle - root, end - middle) * bendSign >= 0) return middle;
  return root + u * along + Perp(u) * across;
}

// Arms hang along the chest with flexion 0; legs along the lower spine.
Chain SolveArm(Vec2 shoulder, Vec2 chestDir, const Limb& limb) {
  Chain arm{shoulder, {}, {}, {}};
  float foreAngle;
  if (limb.reach) {
    arm.end = limb.target;
    arm.middle = TwoBoneMiddle(shoulder, arm.end, bones::kUpperArm, bones::kForearm, 1);
    foreAngle = AngleOf(arm.end - arm.middle);
  } else {
    const float upper = AngleOf(chestDir) - 180 + limb.root;
    foreAngle = upper + limb.middle;
    arm.middle = shoulder + Direction(upper) * bones::kUpperArm;
    arm.end = arm.middle + Direction(foreAngle) * bones::kForearm;
  }
  arm.endDir = Direction(limb.endAbsolute ? limb.end : foreAngle + limb.end);
  return arm;
}

Chain SolveLeg(Vec2 hip, Vec2 lowDir, const Limb& limb) {
  Chain leg{hip, {}, {}, {}};
  float shinAngle;
  if (limb.reach) {
    leg.end = limb.target;
    leg.middle = TwoBoneMiddle(hip, leg.end, bones::kThigh, bones::kShin, -1);
    shinAngle = AngleOf(leg.end - leg.middle);
  } else {
    const float thigh = AngleOf(lowDir) - 180 + limb.root;
    shinAngle = thigh - limb.middle;
    leg.middle = hip + Direction(thigh) * bones::kThigh;
    leg.end = leg.middle + Direction(shinAngle) * bones::kShin;
  }
  leg.endDir = Direction(limb.endAbsolute ? limb.end : shinAngle + 90 + limb.end);
  return leg;
}

}  // namespace

Skeleton Solve(const Pose& pose) {
  Skeleton s;
  s.pelvis = {0, 0};
  s.lowDir = Direction(90 - pose.lean);
  s.chestDir = Direction(90 - pose.lean - pose.chest);
  s.headDir = Direction(90 - pose.lean - pose.chest - pose.head);
  s.waist = s.pelvis + s.lowDir * bones::kSpineLow;
  s.neck = s.waist + s.chestDir * (bones::kSpineHigh + pose.breath - pose.hunch);
  s.headCentre = s.neck + s.chestDir * bones::kNeck + s.headDir * 7.8f;

  const Vec2 shoulders = s.neck - s.chestDir * 3.0f;
  const Vec2 chestForward = Forward(s.chestDir);
  s.nearArm = SolveArm(shoulders - chestForward * 5.0f, s.chestDir, pose.nearArm);
  s.farArm = SolveArm(shoulders + chestForward * 4.0f, s.chestDir, pose.farArm);

  const Vec2 hips = s.pelvis - s.lowDir * 2.0f;
  const Vec2 hipForward = Forward(s.lowDir);
  s.nearLeg = SolveLeg(hips - hipForward * 2.0f, s.lowDir, pose.nearLeg);
  s.farLeg = SolveLeg(hips + hipForward * 3.0f, s.lowDir, pose.farLeg);
  return s;
}

float ElbowFlexion(const Chain& arm) {
  const Vec2 upper = arm.middle - arm.root;
  const Vec2 fore = arm.end - arm.middle;
  return std::atan2(Cross(upper, fore), Dot(upper, fore)) / kDegrees;
}

float KneeFlexion(const Chain& leg) {
  const Vec2 thigh = leg.middle - leg.root;
  const Vec2 shin = leg.end - leg.middle;
  return -std::atan2(Cross(thigh, shin), Dot(thigh, shin)) / kDegrees;
}

}  // namespace sheetgen
