// A picture of the fighter as solid groups painted back to front. A group is one piece of
// cloth or skin (a trouser leg, the torso, a hand): the union of its shapes, in one material,
// with one outline around the union and optional marks (folds, eyes) painted inside it.
#pragma once

#include <vector>

#include "tools/sheetgen/material.h"
#include "tools/sheetgen/shape.h"

namespace sheetgen {

struct Mark {
  Shape shape;
  Material material;
  // With `relative`, the mark multiplies the lit ramp position under it (a fold in shade);
  // otherwise it is painted at this ramp position (an eye in the outline colour).
  float tone = 0;
  bool relative = false;
};

struct Group {
  Material material = Material::Suit;
  float shade = 1;  // below 1 for the far side of the body
  std::vector<Shape> shapes;
  std::vector<Mark> marks;
  int clipTo = -1;  // index of an earlier group whose silhouette bounds this one
  // Where the outline lies over an earlier group of the same material, it is drawn as a
  // crease in the lit colour this many times darker, not as the dark outline: folded cloth
  // that must not break into separate pieces.
  float seam = 0;
};

struct Drawing {
  std::vector<Group> groups;
};

Box Bounds(const Group& group);
// The union of the groups' bounds; an empty drawing gives an empty box at the origin.
Box Bounds(const Drawing& drawing);

// Every shape and mark turned counter-clockwise about `pivot` (y up).
Drawing Turned(const Drawing& drawing, Vec2 pivot, float degrees);

// Every shape and mark moved by the same map as Mapped() in shape.h.
Drawing Mapped(const Drawing& drawing, Vec2 origin, float scale, bool mirror, bool flipY);

}  // namespace sheetgen
