// Poses in the air: the somersault and the tucked fall from above.
#include "tools/sheetgen/pose_parts.h"
#include "tools/sheetgen/poses.h"

namespace sheetgen {

namespace poses {

Pose Somersault(int frame) {
  Pose p;
  switch (frame) {
    case 11:  // knee raised, taking off
      p.lean = 4;
      p.head = -12;
      p.farArm = Bend(85, 55, 0);
      p.nearArm = Bend(100, 45, 0);
      p.farLeg = Bend(95, 100, -20);
      p.nearLeg = Bend(-8, 6, -55);
      p.trail = -115;
      p.at.x = -4;
      break;
    case 12:  // head down
      p = Tucked();
      p.placement = Placement::Air;
      p.pitch = 62;
      p.at = {5, 55};
      break;
    case 13:  // turning
      p = Tucked();
      p.placement = Placement::Air;
      p.pitch = 146;
      p.at = {5, 55};
      break;
    case 14:  // body level, opening out
      p = Tucked();
      p.farLeg = Bend(100, 110, -20);
      p.nearLeg = Bend(95, 105, -20);
      p.placement = Placement::Air;
      p.pitch = 209;
      p.at = {5, 52};
      break;
    case 15:  // finishing the turn
      p = Tucked();
      p.lean = 20;
      p.farLeg = Bend(80, 90, -25);
      p.nearLeg = Bend(70, 80, -25);
      p.farArm = Bend(60, 60, 0);
      p.nearArm = Bend(80, 50, 0);
      p.placement = Placement::Air;
      p.pitch = 281;
      p.at = {5, 53};
      break;
    default:  // 16: upright in the air, knee raised
      p.lean = 6;
      p.head = -6;
      p.farArm = Bend(90, 70, 0);
      p.nearArm = Bend(110, 60, 0);
      p.farLeg = Bend(100, 110, -20);
      p.nearLeg = Bend(10, 40, -45);
      p.trail = 175;
      p.at.x = -4;
      break;
  }
  return p;
}

Pose Drop(int frame) {
  Pose p;
  switch (frame) {
    case 34:  // falling from above, knees drawn up
      p.head = -6;
      p.farArm = Bend(110, 50, 0);
      p.nearArm = Bend(130, 40, 0);
      p.farLeg = Bend(105, 110, -20);
      p.nearLeg = Bend(95, 105, -20);
      p.trail = 135;
      p.placement = Placement::Air;
      p.at = {0, 56};
      break;
    case 35:
    case 36:
    case 37:  // tucked, turning a little over a quarter each frame, round to the upright 38
      p = Tucked();
      p.placement = Placement::Air;
      p.pitch = 16 + float(frame - 35) * 100;
      p.trail = 100;
      p.at = {0, 54};
      break;
    case 38:  // one leg reaching down
      p.head = -4;
      p.farArm = Bend(100, 30, 0);
      p.nearArm = Bend(80, 40, 0);
      p.farLeg = Bend(80, 90, -20);
      p.nearLeg = Bend(8, 15, -35);
      p.trail = 172;
      break;
    default:  // 39: legs straight
      p.farArm = Bend(70, 30, 0);
      p.nearArm = Bend(55, 35, 0);
      p.farLeg = Bend(12, 8, -25);
      p.nearLeg = Bend(-4, 6, -20);
      p.trail = 165;
      break;
  }
  return p;
}

}  // namespace poses

}  // namespace sheetgen
