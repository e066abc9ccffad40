/*
 * Answers the geometric questions about a shape: how far a point is from its edge, which way its
 * surface faces there, what box encloses it and what it becomes under a map. The queries branch on
 * the kind, since the two kinds read the same fields differently. Ellipse queries first turn the
 * point into the ellipse's own frame, which relies on a unit axis; Ellipse normalises it and
 * Mapped keeps its length.
 */
#include "tools/sheetgen/shape.h"

#include <algorithm>
#include <cmath>

namespace sheetgen {

Shape Capsule(Vec2 a, Vec2 b, float ra, float rb) {
  return Shape{Shape::Kind::Capsule, a, b, ra, rb, {1, 0}};
}

// The centre is stored in both a and b, so Mapped can move either kind without a branch.
Shape Ellipse(Vec2 centre, Vec2 axis, float along, float across) {
  return Shape{Shape::Kind::Ellipse, centre, centre, along, across, Normalised(axis)};
}

namespace {

// Exact distance to a capsule whose radius changes linearly along its axis.
float CapsuleDistance(const Shape& s, Vec2 p) {
  const Vec2 ba = s.b - s.a;
  const float l2 = Dot(ba, ba);
  // With almost no axis the division by l2 would break down, so the shape counts as a circle of
  // the larger radius.
  if (l2 < 1e-6f) return Length(p - s.a) - std::max(s.ra, s.rb);
  const float rr = s.ra - s.rb;
  const float a2 = l2 - rr * rr;
  const float il2 = 1.0f / l2;
  const Vec2 pa = p - s.a;
  const float y = Dot(pa, ba);
  const float z = y - l2;
  // Lengths stay multiplied by l2 until the final il2. For a = (0, 0), b = (10, 0), both radii 2
  // and p = (5, 3), w is (0, 300), and the last return gives 300 / 100 - 2 = 1.
  const Vec2 w = pa * l2 - ba * y;
  const float x2 = Dot(w, w);
  const float y2 = y * y * l2;
  const float z2 = z * z * l2;
  const float k = (rr > 0 ? 1.0f : rr < 0 ? -1.0f : 0.0f) * rr * rr * x2;
  // Picks the nearest part: the round end at b, the round end at a, or else the sloping side. With
  // unequal radii k tilts the borders between them.
  if ((z > 0 ? 1.0f : -1.0f) * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - s.rb;
  if ((y > 0 ? 1.0f : -1.0f) * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - s.ra;
  return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - s.ra;
}

// Position along the axis (0 at a, 1 at b) of the nearest axis point, and the radius there.
void AxisPoint(const Shape& s, Vec2 p, Vec2& q, float& radius) {
  const Vec2 ba = s.b - s.a;
  const float l2 = Dot(ba, ba);
  const float t = l2 > 1e-6f ? std::clamp(Dot(p - s.a, ba) / l2, 0.0f, 1.0f) : 0.0f;
  q = s.a + ba * t;
  radius = s.ra + (s.rb - s.ra) * t;
}

Vec2 ToEllipseFrame(const Shape& s, Vec2 p) {
  const Vec2 d = p - s.a;
  return {Dot(d, s.axis), Dot(d, Perp(s.axis))};
}

// An estimate from the scaled radius k0 and its gradient, exact on the edge and for circles. With
// semi-axes 4 and 2, the point (6, 0) gives 1.5 * 0.5 / 0.375 = 2. Both semi-axes must be above
// zero.
float EllipseDistance(const Shape& s, Vec2 p) {
  const Vec2 q = ToEllipseFrame(s, p);
  const float k0 = std::sqrt(q.x * q.x / (s.ra * s.ra) + q.y * q.y / (s.rb * s.rb));
  const float k1 =
      std::sqrt(q.x * q.x / (s.ra * s.ra * s.ra * s.ra) + q.y * q.y / (s.rb * s.rb * s.rb * s.rb));
  // At the centre the quotient would be 0 / 0; the edge is nearest along the shorter semi-axis.
  if (k1 < 1e-6f) return -std::min(s.ra, s.rb);
  return k0 * (k0 - 1.0f) / k1;
}

Vec3 Unit(Vec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : Vec3{0, 0, 1};
}

}  // namespace

float SignedDistance(const Shape& shape, Vec2 p) {
  return shape.kind == Shape::Kind::Capsule ? CapsuleDistance(shape, p) : EllipseDistance(shape, p);
}

Vec3 SurfaceNormal(const Shape& shape, Vec2 p) {
  if (shape.kind == Shape::Kind::Capsule) {
    Vec2 q;
    float radius;
    AxisPoint(shape, p, q, radius);
    // The offset has length 1 at the edge, where the normal lies flat, and 0 on the axis, where it
    // faces the viewer. Halfway out, z is the root of 0.75, about 0.87. The floor of 0.5 keeps a
    // pointed tip from dividing by zero.
    const Vec2 offset = (p - q) * (1.0f / std::max(radius, 0.5f));
    const float s2 = std::min(Dot(offset, offset), 1.0f);
    return Unit({offset.x, offset.y, std::sqrt(1.0f - s2)});
  }
  const Vec2 q = ToEllipseFrame(shape, p);
  const float u = q.x / shape.ra;
  const float v = q.y / shape.rb;
  const float z = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
  // The solid is taken to be as deep as its shorter semi-axis. Dividing by each semi-axis again
  // gives the ellipsoid's gradient, which leans toward the flatter sides.
  const float depth = std::min(shape.ra, shape.rb);
  const Vec2 local{u / shape.ra * depth, v / shape.rb * depth};
  const Vec2 n = shape.axis * local.x + Perp(shape.axis) * local.y;
  return Unit({n.x, n.y, z});
}

Box Bounds(const Shape& shape) {
  if (shape.kind == Shape::Kind::Capsule) {
    return {std::min(shape.a.x - shape.ra, shape.b.x - shape.rb),
            std::min(shape.a.y - shape.ra, shape.b.y - shape.rb),
            std::max(shape.a.x + shape.ra, shape.b.x + shape.rb),
            std::max(shape.a.y + shape.ra, shape.b.y + shape.rb)};
  }
  // A turned ellipse's half extents combine both semi-axis vectors: at 45 degrees with 4 and 2,
  // each is the root of 8 + 2, about 3.16.
  const Vec2 u = shape.axis * shape.ra;
  const Vec2 v = Perp(shape.axis) * shape.rb;
  const float hx = std::sqrt(u.x * u.x + v.x * v.x);
  const float hy = std::sqrt(u.y * u.y + v.y * v.y);
  return {shape.a.x - hx, shape.a.y - hy, shape.a.x + hx, shape.a.y + hy};
}

Shape Mapped(const Shape& shape, Vec2 origin, float scale, bool mirror, bool flipY) {
  auto map = [&](Vec2 p) {
    if (mirror) p.x = -p.x;
    if (flipY) p.y = -p.y;
    return origin + p * scale;
  };
  Shape out = shape;
  out.a = map(shape.a);
  out.b = map(shape.b);
  out.ra = shape.ra * scale;
  out.rb = shape.rb * scale;
  // A direction is only flipped, neither moved nor scaled, so it stays a unit vector.
  Vec2 axis = shape.axis;
  if (mirror) axis.x = -axis.x;
  if (flipY) axis.y = -axis.y;
  out.axis = axis;
  return out;
}

}  // namespace sheetgen
