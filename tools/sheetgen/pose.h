// One pose of the fighter: the bend of the spine and head, how each limb is held, and where
// the body goes in its frame. Limbs are set either by joint angles or by the point that the
// wrist or ankle reaches, the elbow or knee then bending the one way it can.
#pragma once

#include <cstdint>

#include "tools/sheetgen/geometry.h"

namespace sheetgen {

struct Limb {
  bool reach = false;
  float root = 0;    // angles: shoulder or hip flexion, a forward raise being positive
  float middle = 0;  // angles: elbow or knee flexion, never negative
  Vec2 target;       // reach: wrist or ankle, from the pelvis, before the body's pitch
  float end = 0;     // fist or foot angle, added to the natural one unless endAbsolute
  bool endAbsolute = false;
};

// Shoulder and elbow (hip and knee) angles; `end` turns the fist or foot.
constexpr Limb Bend(float root, float middle, float end = 0) {
  return Limb{false, root, middle, {}, end, false};
}

// The wrist or ankle at `target`; the fist or foot at `end` degrees in the body's frame.
constexpr Limb Reach(Vec2 target, float end) { return Limb{true, 0, 0, target, end, true}; }

// Loose cloth hanging at rest, a little behind straight down.
constexpr float kHanging = -105;

enum class Hand : std::uint8_t { Fist, Thumb };

// Paint order of the limbs around the torso.
enum class Layering : std::uint8_t {
  Standard,   // far limbs behind the torso, the near arm in front of everything
  Tuck,       // knees drawn in front of the head
  ArmsFront,  // both arms in front of the torso, the near one on top
};

enum class Placement : std::uint8_t {
  Stand,          // the lowest point on the ground line; the pelvis `at.x` forward of the hot spot
  GroundCentred,  // the lowest point on the ground line; the body centred on `at.x`
  Air,            // the centre of the body's bounds at `at`
};

struct Pose {
  float lean = 0;    // lower spine, forward from upright
  float chest = 0;   // upper spine, forward from the lower spine
  float head = 0;    // head, bowed forward from the upper spine
  float breath = 0;  // chest and shoulders raised by this many pixels
  float hunch = 0;   // upper spine shortened by this many pixels: a back rounded into a ball
  Limb nearArm;
  Limb farArm;
  Limb nearLeg;
  Limb farLeg;
  Hand nearHand = Hand::Fist;
  Hand farHand = Hand::Fist;
  // The world direction, in degrees, that the sash ends stream toward:
  // a little behind straight down when still, away from the motion when moving.
  float trail = kHanging;
  Layering layering = Layering::Standard;
  Placement placement = Placement::Stand;
  Vec2 at;
  float pitch = 0;  // the whole body turned forward, degrees, about the pelvis when standing
                    // and about the centre of its bounds otherwise
};

}  // namespace sheetgen
