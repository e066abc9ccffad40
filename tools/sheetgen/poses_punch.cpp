// The rising punch: crouch, rising with the near fist drawn back, driving it up, the flight
// with the arm fully up, the turn at the top, coming down and the landing.
#include "tools/sheetgen/pose_parts.h"
#include "tools/sheetgen/poses.h"

namespace sheetgen {

namespace poses {

Pose Punch(int frame) {
  Pose p;
  switch (frame) {
    case 4:  // deep crouch
      p.lean = 30;
      p.chest = 10;
      p.head = -32;
      p.farArm = Reach({24, 20}, 55);
      p.nearArm = Reach({10, 2}, 20);
      p.farLeg = FootAt(14, 30);
      p.nearLeg = FootAt(-6, 30, -24);
      break;
    case 5:  // rising, fist drawn back
      p.lean = 20;
      p.chest = 4;
      p.head = -20;
      p.farArm = Reach({22, 26}, 60);
      p.nearArm = Reach({-10, 4}, -20);
      p.farLeg = FootAt(13, 38);
      p.nearLeg = FootAt(-9, 38, -18);
      break;
    case 6:  // the fist going up
      p.lean = 6;
      p.chest = -4;
      p.head = -20;
      p.farArm = Reach({6, 8}, -40);
      p.nearArm = Reach({16, 44}, 95);
      p.farLeg = FootAt(11, 47);
      p.nearLeg = FootAt(-11, 47, -30);
      p.trail = -110;
      break;
    case 7:  // airborne, arm fully up
      // The punching arm goes straight up just behind the face, so the face stays clear.
      p.lean = -4;
      p.chest = -4;
      p.head = -14;
      p.farArm = Bend(-25, 60, 0);
      p.nearArm = Bend(174, 8, 0);
      p.farLeg = Bend(70, 85, -30);
      p.nearLeg = Bend(-2, 26, -45);
      p.trail = -115;
      break;
    case 8:  // turning at the top: the arm comes down in front, the knees come up
      p.lean = 14;
      p.chest = 8;
      p.head = -16;
      p.farArm = Bend(10, 90, 0);
      p.nearArm = Bend(112, 48, 0);
      p.farLeg = Bend(80, 100, -30);
      p.nearLeg = Bend(30, 60, -45);
      p.trail = -160;
      break;
    case 9:  // coming down
      p.lean = 6;
      p.chest = 2;
      p.head = -4;
      p.farArm = Reach({22, 32}, 60);
      p.nearArm = Bend(70, 75, 0);
      p.farLeg = Bend(35, 45, -30);
      p.nearLeg = Bend(-4, 18, -40);
      p.trail = 150;
      break;
    default:  // 10: landing, knees taking the weight
      p.lean = 20;
      p.chest = 6;
      p.head = -18;
      p.farArm = Reach({24, 26}, 55);
      p.nearArm = Reach({18, 12}, 30);
      p.farLeg = FootAt(13, 36);
      p.nearLeg = FootAt(-13, 36, -6);
      break;
  }
  return p;
}

}  // namespace poses

}  // namespace sheetgen
