// The rising punch: crouch, rising with the near fist drawn back, driving it up, the flight
// with the arm fully up, the turn at the top, coming down and the landing.
#include "tools/sheetgen/pose_parts.h"
#include "tools/sheetgen/poses.h"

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
      break;
    case 7:  // airborne, arm fully up
      p.lean = -2;
      p.chest = -6;
      p.head = -22;
      p.farArm = Bend(-25, 50, 0);
      p.nearArm = Bend(156, 14, 0);
      p.farLeg = Bend(70, 85, -30);
      p.nearLeg = Bend(-6, 10, -45);
      break;
    case 8:  // turning at the top
      p.lean = 12;
      p.chest = 8;
      p.head = -10;
      p.farArm = Bend(10, 80, 0);
      p.nearArm = Bend(140, 55, 0);
      p.farLeg = Bend(75, 95, -30);
      p.nearLeg = Bend(25, 60, -45);
      break;
    case 9:  // coming down
      p.lean = 6;
      p.chest = 2;
      p.head = -4;
      p.farArm = Reach({22, 32}, 60);
      p.nearArm = Bend(70, 75, 0);
      p.farLeg = Bend(35, 45, -30);
      p.nearLeg = Bend(-4, 18, -40);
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
