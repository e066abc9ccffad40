// The formants of the vowels a shout is made of (an adult male voice, a little raised as it is
// when shouting), and a path through them over time for diphthongs and glides such as the "y"
// of "hyah".
#pragma once

#include <array>
#include <initializer_list>
#include <vector>

namespace soundgen {

inline constexpr int kFormantCount = 5;

struct Formants {
  std::array<float, kFormantCount> freq;       // Hz
  std::array<float, kFormantCount> bandwidth;  // Hz
};

namespace vowels {
inline constexpr Formants kAh{{800, 1220, 2550, 3500, 4300}, {90, 100, 150, 240, 300}};
inline constexpr Formants kEh{{540, 1820, 2500, 3450, 4300}, {80, 110, 160, 240, 300}};
inline constexpr Formants kEe{{300, 2200, 2950, 3600, 4400}, {60, 100, 160, 240, 300}};
inline constexpr Formants kUh{{650, 1200, 2400, 3400, 4300}, {85, 100, 150, 240, 300}};
}  // namespace vowels

struct VowelPoint {
  float time;  // seconds
  Formants formants;
};

class VowelPath {
 public:
  VowelPath() = default;
  VowelPath(std::initializer_list<VowelPoint> points);

  // The formants at this time, eased between neighbouring points the way articulators move;
  // held before the first point and after the last.
  Formants at(float time) const;

 private:
  std::vector<VowelPoint> points_;
};

}  // namespace soundgen
