/*
 * Measures drawings and moves them by applying shape operations to every group. The transforms
 * work on a copy and keep the groups in order, so the clipTo indices stay valid.
 */
#include "tools/sheetgen/drawing.h"

#include <algorithm>

namespace sheetgen {

namespace {

// The first box replaces the default one instead of joining it; otherwise a shape spanning 5 to 9
// would give 0 to 9.
void Include(Box& box, const Box& more, bool& first) {
  if (first) {
    box = more;
    first = false;
    return;
  }
  box.left = std::min(box.left, more.left);
  box.top = std::min(box.top, more.top);
  box.right = std::max(box.right, more.right);
  box.bottom = std::max(box.bottom, more.bottom);
}

}  // namespace

Box Bounds(const Group& group) {
  Box box;
  bool first = true;
  // Marks are left out, since they are painted inside the union of the shapes.
  for (const Shape& shape : group.shapes) Include(box, Bounds(shape), first);
  return box;
}

Box Bounds(const Drawing& drawing) {
  Box box;
  bool first = true;
  // An empty group is skipped because its default box would stretch the union to the origin.
  for (const Group& group : drawing.groups) {
    // A clipped group lies inside the group that clips it.
    if (!group.shapes.empty() && group.clipTo < 0) Include(box, Bounds(group), first);
  }
  return box;
}

namespace {

Shape TurnedShape(Shape shape, Vec2 pivot, float degrees) {
  shape.a = pivot + Rotated(shape.a - pivot, degrees);
  shape.b = pivot + Rotated(shape.b - pivot, degrees);
  // The axis is a direction, so it turns without the pivot. For 90 degrees about (10, 0), point
  // (12, 0) goes to (10, 2), while axis (1, 0) becomes (0, 1).
  shape.axis = Rotated(shape.axis, degrees);
  return shape;
}

}  // namespace

Drawing Turned(const Drawing& drawing, Vec2 pivot, float degrees) {
  Drawing out = drawing;
  for (Group& group : out.groups) {
    for (Shape& shape : group.shapes) shape = TurnedShape(shape, pivot, degrees);
    for (Mark& mark : group.marks) mark.shape = TurnedShape(mark.shape, pivot, degrees);
  }
  return out;
}

Drawing Mapped(const Drawing& drawing, Vec2 origin, float scale, bool mirror, bool flipY) {
  Drawing out = drawing;
  for (Group& group : out.groups) {
    for (Shape& shape : group.shapes) shape = Mapped(shape, origin, scale, mirror, flipY);
    for (Mark& mark : group.marks) mark.shape = Mapped(mark.shape, origin, scale, mirror, flipY);
  }
  return out;
}

}  // namespace sheetgen
