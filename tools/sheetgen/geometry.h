// Plane vectors for drawing the fighter. Figure coordinates have the forward direction along
// +x and up along +y; angles are in degrees, counter-clockwise from +x.
#pragma once

#include <cmath>
#include <numbers>

namespace sheetgen {

struct Vec2 {
  float x = 0;
  float y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// The vector turned a quarter turn counter-clockwise.
constexpr Vec2 Perp(Vec2 a) { return {-a.y, a.x}; }

inline Vec2 Normalised(Vec2 a) {
  const float length = Length(a);
  return length > 0 ? a * (1.0f / length) : Vec2{1, 0};
}

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

inline Vec2 Direction(float degrees) {
  return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
}

inline float AngleOf(Vec2 a) { return std::atan2(a.y, a.x) / kDegrees; }

inline Vec2 Rotated(Vec2 a, float degrees) {
  const float c = std::cos(degrees * kDegrees);
  const float s = std::sin(degrees * kDegrees);
  return {a.x * c - a.y * s, a.x * s + a.y * c};
}

}  // namespace sheetgen
