// The screen rectangles that a frame changed in the back buffer, merged where they touch, so
// that only those reach the saver window at the end of the frame.
#pragma once

#include <array>
#include <cstdint>

struct DirtyRect {
  std::uint8_t used = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;

  friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
};

constexpr int kDirtyListSize = 10;

// The entries in use always form an unbroken run from the first entry.
struct DirtyList {
  std::array<DirtyRect, kDirtyListSize> entries{};

  friend bool operator==(const DirtyList&, const DirtyList&) = default;
};

extern DirtyList gDirtyList;

// Merges the rectangle into the first entry it touches (edges and corners that meet count),
// or stores it in the first free entry; with all ten in use and none touching it is dropped.
void AddDirtyRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
