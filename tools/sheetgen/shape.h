// The two solid shapes the fighter is built from: a tapered capsule (a limb, the torso, a
// strand of hair) and an ellipse (head, fist, knot). Each gives a signed distance, for the
// silhouette and its outline, and a surface normal as if it were a round solid, for shading.
#pragma once

#include "tools/sheetgen/geometry.h"

namespace sheetgen {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

struct Box {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct Shape {
  enum class Kind { Capsule, Ellipse };
  Kind kind = Kind::Capsule;
  Vec2 a;           // capsule: first end of the axis; ellipse: centre
  Vec2 b;           // capsule: second end of the axis
  float ra = 0;     // capsule: radius at a; ellipse: semi-axis along `axis`
  float rb = 0;     // capsule: radius at b; ellipse: semi-axis across `axis`
  Vec2 axis{1, 0};  // ellipse: unit direction of its first semi-axis
};

Shape Capsule(Vec2 a, Vec2 b, float ra, float rb);
Shape Ellipse(Vec2 centre, Vec2 axis, float along, float across);

// Negative inside, zero on the edge, in the shape's own units.
float SignedDistance(const Shape& shape, Vec2 p);

// Unit normal of the rounded solid under p; z points toward the viewer.
Vec3 SurfaceNormal(const Shape& shape, Vec2 p);

Box Bounds(const Shape& shape);

// The shape moved by an affine map that keeps angles: p -> origin + scale * (p mirrored in x
// when `mirror`, then y flipped when `flipY`).
Shape Mapped(const Shape& shape, Vec2 origin, float scale, bool mirror, bool flipY);

}  // namespace sheetgen
