// Building blocks shared by the pose groups.
#pragma once

#include "tools/sheetgen/pose.h"

namespace sheetgen {

namespace poses {

// Height of the ankle joint above the sole of a flat foot.
constexpr float kAnkleHeight = 4.6f;

// A flat foot on the ground, `forward` ahead of the pelvis standing `pelvisHeight` high.
constexpr Limb FootAt(float forward, float pelvisHeight, float angle = 0) {
  return Reach({forward, -(pelvisHeight - kAnkleHeight)}, angle);
}

// The body curled into a ball: knees to the chest, chin down, arms round the shins.
Pose Tucked();

}  // namespace poses

}  // namespace sheetgen
