// Where pixels changed: a few rectangles inside bounds, merged when they touch or when there
// would be too many, so that presenting them stays cheap.
#pragma once

#include <vector>

// A changed part of a surface, right and bottom exclusive.
struct DamageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const DamageRect&, const DamageRect&) = default;
};

class DamageSet {
 public:
  DamageSet(int width = 0, int height = 0) : width_(width), height_(height) {}

  // Adds a rectangle, clipped to the bounds; an empty one changes nothing.
  void add(int left, int top, int right, int bottom);
  void addAll() { add(0, 0, width_, height_); }
  std::vector<DamageRect> take();
  bool empty() const { return rects_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
  std::vector<DamageRect> rects_;
};
