// The images behind icon handles, for DrawIcon. The window layer makes the handles
// (LoadIcon) and hands each one's 32 × 32 picture here; the GDI draws the platform's stock
// exclamation and stop pictures itself. Other sizes and colour depths of icons are left out:
// on a high-density screen DrawIcon draws each pixel as a square of whole pixels instead.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace gdi {

constexpr int kIconSide = 32;

// How many screen pixels wide an icon is drawn: its side times the whole number of times the
// logical resolution holds 96 dpi (32 up to 191 dpi, 64 at 192, ...).
int drawnIconSide();

struct IconImage {
  // 0x00RRGGBB, rows top-down.
  std::array<std::uint32_t, kIconSide * kIconSide> color{};
  // The AND mask, rows top-down: 1 where the screen shows through (and is then inverted
  // where the colour is not black), 0 where the colour replaces it.
  std::array<std::uint8_t, kIconSide * kIconSide> mask{};
};

// Gives DrawIcon the picture of an icon handle; a second call for a handle replaces it. The
// GDI's reset forgets every picture.
void registerIconImage(WORD handle, const IconImage& image);
void unregisterIconImage(WORD handle);

enum class StockIcon : std::uint8_t {
  kExclamation,  // a yellow disc with a black "!"
  kStop,         // a red octagon with "STOP" in white
};

IconImage stockIconImage(StockIcon icon);

}  // namespace gdi
