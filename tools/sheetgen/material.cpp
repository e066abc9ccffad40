/*
 * Turns a material and a position into a colour by straight-line blending between the fixed keys
 * of that material's table. RampColour picks the table through KeysOf, finds the first key at or
 * past the position and mixes it with the key before. Nothing is kept between calls, so equal
 * inputs give equal colours.
 */
#include "tools/sheetgen/material.h"

#include <algorithm>
#include <span>

namespace sheetgen {

namespace {

// Keys must rise strictly in t, from 0 to 1: the blend divides by the gap between neighbours, so
// two equal positions would divide by zero.
struct Key {
  float t;
  Rgb colour;
};

// Outlines are a very dark blue for cloth and hair and a dark brown for skin and sash, so
// no edge ever needs black, the transparent colour.
constexpr Key kSuit[] = {{0.00f, {16, 17, 42}},  {0.22f, {24, 31, 72}},   {0.46f, {36, 53, 114}},
                         {0.70f, {56, 84, 158}}, {0.88f, {90, 120, 194}}, {1.00f, {132, 160, 222}}};
constexpr Key kSkin[] = {{0.00f, {62, 32, 24}},    {0.22f, {122, 70, 46}},
                         {0.46f, {180, 116, 80}},  {0.70f, {218, 160, 116}},
                         {0.88f, {240, 196, 154}}, {1.00f, {252, 226, 194}}};
constexpr Key kSash[] = {{0.00f, {68, 26, 14}},   {0.22f, {146, 50, 12}},
                         {0.46f, {212, 96, 22}},  {0.70f, {244, 144, 42}},
                         {0.88f, {254, 186, 84}}, {1.00f, {255, 222, 146}}};
constexpr Key kHair[] = {{0.00f, {18, 16, 32}},
                         {0.30f, {36, 28, 38}},
                         {0.60f, {60, 44, 46}},
                         {0.85f, {94, 70, 62}},
                         {1.00f, {124, 98, 86}}};

std::span<const Key> KeysOf(Material material) {
  switch (material) {
    case Material::Suit:
      return kSuit;
    case Material::Skin:
      return kSkin;
    case Material::Sash:
      return kSash;
    case Material::Hair:
      return kHair;
  }
  return kSuit;
}

}  // namespace

Rgb RampColour(Material material, float t) {
  const std::span<const Key> keys = KeysOf(material);
  t = std::clamp(t, 0.0f, 1.0f);
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      const Key& lo = keys[i - 1];
      const Key& hi = keys[i];
      // Suit at t = 0.34 lies between 0.22 and 0.46, so f = 0.12 / 0.24 = 0.5 and the colour is
      // {30, 42, 93}.
      const float f = (t - lo.t) / (hi.t - lo.t);
      return {lo.colour.r + (hi.colour.r - lo.colour.r) * f,
              lo.colour.g + (hi.colour.g - lo.colour.g) * f,
              lo.colour.b + (hi.colour.b - lo.colour.b) * f};
    }
  }
  // Only NaN gets here: clamp passes it through and it fails each comparison, while other values
  // are at most the last key's 1.
  return keys.back().colour;
}

}  // namespace sheetgen
