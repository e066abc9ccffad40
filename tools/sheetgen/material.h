// The fighter's materials and their colour ramps. Every colour the fighter can show lies on
// one of these ramps, which run from the material's outline colour (position 0) through its
// shade and lit tones to a highlight (position 1); the palette is sampled from them.
#pragma once

#include <array>
#include <cstdint>

namespace sheetgen {

struct Rgb {
  float r = 0;
  float g = 0;
  float b = 0;
};

enum class Material : std::uint8_t { Suit, Skin, Sash, Hair };

constexpr int kMaterialCount = 4;
constexpr std::array<Material, kMaterialCount> kMaterials = {Material::Suit, Material::Skin,
                                                             Material::Sash, Material::Hair};

// The colour at position t (clamped to 0..1) of the material's ramp, 0..255 per channel.
Rgb RampColour(Material material, float t);

inline Rgb OutlineColour(Material material) { return RampColour(material, 0.0f); }

}  // namespace sheetgen
