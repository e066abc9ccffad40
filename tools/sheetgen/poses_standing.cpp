// Poses on both feet: the breathing stance, the fist-raised pose and the victory pose.
#include "tools/sheetgen/pose_parts.h"
#include "tools/sheetgen/poses.h"

namespace sheetgen {

namespace poses {

namespace {

// Orthodox guard: lead (far) fist ahead of the chin, rear (near) fist at the cheek.
Pose Guard(float pelvisHeight, float breath) {
  Pose p;
  p.lean = 10;
  p.chest = 4;
  p.head = -8;
  p.breath = breath;
  p.farArm = Reach({26, 34 + breath * 0.6f}, 55);
  p.nearArm = Reach({16, 26 + breath * 0.7f}, 70);
  p.farLeg = FootAt(17, pelvisHeight);
  p.nearLeg = FootAt(-15, pelvisHeight, -6);
  return p;
}

// A fist set on the hip, the elbow out behind.
constexpr Limb kFistOnHip = Reach({-6, 10}, -60);

// Upright on both feet, heels close.
Pose Upright(float spread) {
  Pose p;
  p.farLeg = FootAt(spread, 51.5f);
  p.nearLeg = FootAt(-spread, 51.5f);
  return p;
}

}  // namespace

Pose Stance(int frame) {
  // One breath over the four frames: in, full, out, rest.
  constexpr float kBreath[] = {0.0f, 0.8f, 1.5f, 0.8f};
  return Guard(45, kBreath[frame]);
}

Pose FistRaised() {
  Pose p = Upright(7);
  p.head = -14;
  // The far arm is raised, behind the head, so the face stays clear; the near fist rests
  // on the hip.
  p.farArm = Bend(172, 6, 0);
  p.nearArm = kFistOnHip;
  p.at.x = -1;  // the picture serves hot spots 47 and 49
  return p;
}

Pose Victory(int frame) {
  Pose p = Upright(4);
  switch (frame) {
    case 27:  // head bowed, arms crossed
      // The near forearm lies across the chest with its fist against it; the far fist shows
      // ahead of the chest above the near elbow, so the two read as crossed, not as one lump.
      p.layering = Layering::ArmsFront;
      p.head = 32;
      p.farArm = Reach({13, 23}, 5);
      p.nearArm = Reach({7, 18}, 175);
      break;
    case 28:  // a deeper bow
      p.layering = Layering::ArmsFront;
      p.lean = 8;
      p.head = 38;
      p.farArm = Reach({13, 20}, 5);
      p.nearArm = Reach({7, 15}, 175);
      break;
    case 29:  // arm sweeping up
      p.head = 4;
      p.nearArm = kFistOnHip;
      p.farArm = Bend(115, 20, 0);
      break;
    case 30:  // arm over the head
      p.head = -8;
      p.nearArm = kFistOnHip;
      p.farArm = Bend(150, 50, 0);
      break;
    case 31:
      p.head = -10;
      p.nearArm = kFistOnHip;
      p.farArm = Bend(162, 25, 0);
      break;
    case 32:
      p.lean = -3;
      p.head = -12;
      p.nearArm = kFistOnHip;
      p.farArm = Bend(170, 8, 0);
      break;
    default:  // 33: thumb up
      p.head = -4;
      p.farArm = kFistOnHip;
      p.nearArm = Bend(80, 35, -30);
      p.nearHand = Hand::Thumb;
      break;
  }
  return p;
}

Pose Landing(int frame) {
  switch (frame) {
    case 40:  // stance after landing
      return Guard(48, 0.4f);
    case 41: {  // crouched guard
      Pose p = Guard(40, 0);
      p.lean = 16;
      p.farArm = Reach({26, 30}, 55);
      p.nearArm = Reach({14, 27}, 70);
      return p;
    }
    default: {  // 42: low crouch
      Pose p = Guard(31, 0);
      p.lean = 26;
      p.chest = 8;
      p.head = -24;
      p.farArm = Reach({28, 22}, 40);
      p.nearArm = Reach({18, 18}, 55);
      p.farLeg = FootAt(15, 31);
      p.nearLeg = FootAt(-7, 31, -24);
      return p;
    }
  }
}

}  // namespace poses

}  // namespace sheetgen
