// The dive and roll: stretched out forward, on the shoulders with the legs up, over the back,
// then four tucked frames a quarter turn apart that end ready to come up into the crouch.
#include "tools/sheetgen/pose_parts.h"
#include "tools/sheetgen/poses.h"

namespace sheetgen {

namespace poses {

Pose Tucked() {
  Pose p;
  p.lean = 20;
  p.chest = 40;
  p.head = 50;
  // The rounded back brings the head down between the knees and the chest, so the ball
  // stays round with the head inside its outline.
  p.hunch = 10;
  p.farLeg = Bend(166, 154, -10);
  p.nearLeg = Bend(162, 152, -10);
  p.farArm = Reach({17.5f, 8}, -20);
  p.nearArm = Reach({16, 6}, -20);
  p.layering = Layering::Tuck;
  p.trail = 170;
  return p;
}

Pose Dive(int frame) {
  Pose p;
  switch (frame) {
    case 17:  // stretched out forward
      p.head = -40;
      // The arms reach for the ground ahead, below the line of the head, so the face shows.
      p.farArm = Bend(150, 6, 0);
      p.nearArm = Bend(142, 8, 0);
      p.farLeg = Bend(4, 10, -50);
      p.nearLeg = Bend(-12, 4, -60);
      p.pitch = 70;
      p.at.x = 55;
      p.trail = 178;
      break;
    case 18:  // on the shoulders, legs up
      p.lean = 6;
      p.chest = 30;
      p.head = 75;
      // The arms run nearly straight past the tucked head to the hands on the ground, taking
      // the weight, and leave the face clear between them.
      p.farArm = Bend(178, 12, 0);
      p.nearArm = Bend(165, 18, 0);
      p.farLeg = Bend(52, 48, -40);
      p.nearLeg = Bend(28, 22, -40);
      p.pitch = 192;
      p.trail = 150;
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

}  // namespace sheetgen
