// The sheet's 256-entry colour table, sampled from the fighter's material ramps, and the
// mapping of any drawn colour to its nearest entry. Entries 0 and 240 are black, the
// transparent colour; no other entry is black and no drawn colour ever maps to those two.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "tools/sheetgen/material.h"

namespace sheetgen {

struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

constexpr std::uint8_t kTransparentIndex = 0;
constexpr std::uint8_t kSecondBlackIndex = 240;

struct Palette {
  std::array<Rgb8, 256> colours{};
};

// How many entries each material's ramp gets; together all 254 entries that are not black.
int RampEntries(Material material);

Palette BuildPalette();

class Quantiser {
 public:
  explicit Quantiser(const Palette& palette) : palette_(palette) {}
  // The nearest non-black entry, by a weighted distance that favours green as the eye does.
  std::uint8_t nearest(Rgb colour);
  const Palette& palette() const { return palette_; }

 private:
  Palette palette_;
  std::unordered_map<std::uint32_t, std::uint8_t> cache_;
};

}  // namespace sheetgen
