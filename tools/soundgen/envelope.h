// A curve over time given by breakpoints: levels, pitch contours, moving filter centres. Before
// its first point and after its last the curve holds that point's value.
#pragma once

#include <initializer_list>
#include <vector>

namespace soundgen {

// How the curve travels from one breakpoint to the next.
enum class Glide {
  Linear,
  Smooth,     // eased in and out, for gestures such as a jaw opening
  Geometric,  // equal ratios in equal times, for frequencies; values must be positive
};

struct Breakpoint {
  float time;  // seconds
  float value;
};

class Envelope {
 public:
  Envelope() = default;
  Envelope(std::initializer_list<Breakpoint> points, Glide glide = Glide::Linear);

  float at(float time) const;
  // Time of the last breakpoint: after it, the curve says nothing new.
  float end() const;

 private:
  std::vector<Breakpoint> points_;
  Glide glide_ = Glide::Linear;
};

}  // namespace soundgen
