// The fighter's body: turns a pose into a drawing of solid groups (suit, skin, sash, hair)
// in the frame's own coordinates, forward +x, up +y, with the hot spot at the origin and
// the ground line at y = 0.
#pragma once

#include "tools/sheetgen/drawing.h"
#include "tools/sheetgen/pose.h"
#include "tools/sheetgen/skeleton.h"

namespace sheetgen {

// Body-frame drawing of a solved skeleton, before pitch and placement.
Drawing DrawBody(const Skeleton& skeleton, const Pose& pose);

// The pose drawn, turned by its pitch and placed by its placement rule.
Drawing DrawPose(const Pose& pose);

// How far a standing figure's lowest edge sinks below the ground line, so that the row of
// the hot spot is covered.
constexpr float kGroundSink = 0.35f;

}  // namespace sheetgen
