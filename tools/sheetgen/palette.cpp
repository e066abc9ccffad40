/*
 * Samples the material ramps into a fixed table and finds the closest entry for a given colour.
 * BuildPalette fills the table material by material in ascending index order. Quantiser searches
 * its own copy of such a table and remembers each answer, so a repeated colour costs one lookup.
 */
#include "tools/sheetgen/palette.h"

#include <algorithm>
#include <cmath>

namespace sheetgen {

// The counts must add up to 254 (80 + 72 + 54 + 48): more would run past the table's end, fewer
// would leave its last entries black.
int RampEntries(Material material) {
  switch (material) {
    case Material::Suit:
      return 80;
    case Material::Skin:
      return 72;
    case Material::Sash:
      return 54;
    case Material::Hair:
      return 48;
  }
  return 0;
}

namespace {

std::uint8_t Channel(float value) { return std::uint8_t(std::clamp(std::lround(value), 0L, 255L)); }

// Entries in table order, skipping the two black ones.
int NextFreeIndex(int index) {
  ++index;
  if (index == kSecondBlackIndex) ++index;
  return index;
}

}  // namespace

Palette BuildPalette() {
  Palette palette;
  int index = kTransparentIndex;
  for (Material material : kMaterials) {
    const int entries = RampEntries(material);
    for (int i = 0; i < entries; ++i) {
      // Dividing by entries - 1 samples both ends of the ramp: the suit's last entry is 79 / 79 =
      // 1.
      const Rgb c = RampColour(material, float(i) / float(entries - 1));
      // Suit gets 1-80, skin 81-152, sash 153-206, hair 207-239 and 241-255.
      index = NextFreeIndex(index);
      palette.colours[std::size_t(index)] = {Channel(c.r), Channel(c.g), Channel(c.b)};
    }
  }
  return palette;
}

std::uint8_t Quantiser::nearest(Rgb colour) {
  // Rounded first, so the cache key and the distance see the same 8-bit colour.
  const Rgb8 c{Channel(colour.r), Channel(colour.g), Channel(colour.b)};
  const std::uint32_t key = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  int best = 1;
  long bestDistance = -1;
  for (int i = 1; i < 256; ++i) {
    if (i == kSecondBlackIndex) continue;
    const Rgb8& p = palette_.colours[std::size_t(i)];
    const long dr = long(p.r) - c.r;
    const long dg = long(p.g) - c.g;
    const long db = long(p.b) - c.b;
    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // A negative best means nothing compared yet; on a tie the lower index stays.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  cache_.emplace(key, std::uint8_t(best));
  return std::uint8_t(best);
}

}  // namespace sheetgen
