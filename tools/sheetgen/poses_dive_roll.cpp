// The dive and roll: stretched out forward, on the shoulders with the legs up, over the back,
// then four tucked frames a quarter turn apart that end ready to come up into the crouch.
#include "tools/sheetgen/pose_parts.h"
#include "tools/sheetgen/poses.h"

namespace poses {

Pose Tucked() {
  Pose p;
  p.lean = 24;
  p.chest = 42;
  p.head = 70;
  p.farLeg = Bend(154, 150, -10);
  p.nearLeg = Bend(150, 150, -10);
  p.farArm = Reach({16, 4}, -40);
  p.nearArm = Reach({14, 2}, -40);
  p.layering = Layering::Tuck;
  p.sash = 20;
  return p;
}

Pose Dive(int frame) {
  Pose p;
  switch (frame) {
    case 17:  // stretched out forward
      p.head = -40;
      p.farArm = Bend(172, 4, 0);
      p.nearArm = Bend(168, 6, 0);
      p.farLeg = Bend(4, 10, -50);
      p.nearLeg = Bend(-12, 4, -60);
      p.pitch = 70;
      p.at.x = 55;
      p.sash = 60;
      break;
    case 18:  // on the shoulders, legs up
      p.lean = 6;
      p.chest = 30;
      p.head = 75;
      p.farArm = Bend(30, 115, 0);
      p.nearArm = Bend(20, 125, 0);
      p.farLeg = Bend(30, 30, -40);
      p.nearLeg = Bend(20, 20, -40);
      p.pitch = 188;
      p.placement = Placement::GroundCentred;
      p.at.x = 62;
      p.layering = Layering::Tuck;
      break;
    default:  // 19: rolling over the back
      p = Tucked();
      p.farLeg = Bend(110, 100, -20);
      p.nearLeg = Bend(100, 95, -20);
      p.placement = Placement::GroundCentred;
      p.pitch = 240;
      p.at.x = 64;
      break;
  }
  return p;
}

Pose Roll(int frame) {
  // A quarter turn a frame, phased so that the last frame is the ball rolling up onto its
  // feet, a quarter turn short of the crouch that follows it.
  constexpr float kPitch[] = {-45, 45, 135, 225};
  Pose p = Tucked();
  p.placement = Placement::GroundCentred;
  p.pitch = kPitch[frame - 20];
  return p;
}

}  // namespace poses
