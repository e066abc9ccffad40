// The pose drawn in each of the 43 frames of the frame table, grouped as the moves use them.
#pragma once

#include "tools/sheetgen/pose.h"

namespace sheetgen {

Pose FramePose(int frame);

namespace poses {
Pose Stance(int frame);      // 0-3: fighting stance, breathing
Pose Punch(int frame);       // 4-10: crouch, rising punch, landing
Pose Somersault(int frame);  // 11-16
Pose Dive(int frame);        // 17-19
Pose Roll(int frame);        // 20-23: tucked roll, a quarter turn a frame
Pose FistRaised();           // 24-26
Pose Victory(int frame);     // 27-33
Pose Drop(int frame);        // 34-39: tucked fall from above
Pose Landing(int frame);     // 40-42: stance after landing, crouched guard, low crouch
}  // namespace poses

}  // namespace sheetgen
