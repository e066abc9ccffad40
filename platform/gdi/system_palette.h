// The palette screen's 256-entry system palette: ten static colours at each end, the rest
// free for logical palettes to claim when they are realised. Flags such as PC_RESERVED and
// PC_NOCOLLAPSE are not honoured: every logical colour is matched or placed the same way.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/gdi.h"

class SystemPalette {
 public:
  static constexpr int kSize = 256;
  static constexpr int kStaticCount = 20;
  static constexpr int kFirstFree = 10;
  static constexpr int kEndFree = 246;

  SystemPalette();
  void reset();

  PALETTEENTRY entry(int index) const { return entries_[std::size_t(index & 0xFF)]; }
  // Every entry as 0x00RRGGBB, for converting palette pixels to true colour.
  const std::uint32_t* xrgbTable() const { return xrgb_.data(); }
  // The nearest entry in use (ties go to the lower index).
  std::uint8_t nearest(std::uint32_t xrgb) const;
  // The nearest of the twenty static colours, which plain RGB colours are matched to.
  std::uint8_t nearestStatic(std::uint32_t xrgb) const;

  // Maps each logical colour to a system entry, claiming free entries for colours the system
  // palette lacks; a foreground palette first frees every entry that others claimed. Fills
  // systemIndex and returns how many system entries changed.
  int realize(std::span<const PALETTEENTRY> colors, bool foreground,
              std::vector<std::uint8_t>& systemIndex);

 private:
  void set(int index, PALETTEENTRY color);

  std::array<PALETTEENTRY, kSize> entries_{};
  std::array<std::uint32_t, kSize> xrgb_{};
  std::array<bool, kSize> inUse_{};
};

SystemPalette& systemPalette();

// The static colours in the order of the default palette: system entries 0 to 9, then 246
// to 255.
std::span<const PALETTEENTRY, SystemPalette::kStaticCount> staticColors();
int staticColorSystemIndex(int position);

std::uint32_t xrgbOf(PALETTEENTRY color);
