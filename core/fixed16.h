// Signed 16.16 fixed-point numbers for positions and speeds. Motion is plain 32-bit integer
// addition and subtraction; it wraps like the machine arithmetic it stands for.
#pragma once

#include <cstdint>

using Fixed16 = std::int32_t;

constexpr Fixed16 FixedFromInt(std::int16_t pixels) {
  return Fixed16(std::uint32_t(std::int32_t(pixels)) << 16);
}

// The integer pixel of a position: the high 16 bits, so fractions go toward minus infinity.
constexpr std::int16_t PixelOf(Fixed16 value) { return std::int16_t(value >> 16); }

constexpr Fixed16 FixedAdd(Fixed16 a, Fixed16 b) {
  return Fixed16(std::uint32_t(a) + std::uint32_t(b));
}

constexpr Fixed16 FixedSub(Fixed16 a, Fixed16 b) {
  return Fixed16(std::uint32_t(a) - std::uint32_t(b));
}

constexpr Fixed16 kFixedOne = 0x10000;
