#include "render/dirty_list.h"

#include <algorithm>

DirtyList gDirtyList;

namespace {

// Whether two spans of one axis touch or overlap; all sums and differences are 16-bit.
bool SpansTouch(std::int16_t entryStart, std::int16_t entryLength, std::int16_t newStart,
                std::int16_t newLength) {
  if (entryStart > newStart) return std::int16_t(entryStart - newStart) <= newLength;
  return std::int16_t(newStart - entryStart) <= entryLength;
}

// The bounding span of the two, as start and length.
void GrowSpan(std::int16_t& start, std::int16_t& length, std::int16_t newStart,
              std::int16_t newLength) {
  const std::int16_t low = std::min(start, newStart);
  const std::int16_t high =
      std::max(std::int16_t(start + length), std::int16_t(newStart + newLength));
  start = low;
  length = std::int16_t(high - low);
}

}  // namespace

void AddDirtyRect(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  for (DirtyRect& entry : gDirtyList.entries) {
    if (!entry.used) {
      entry = DirtyRect{1, x, y, width, height};
      return;
    }
    if (SpansTouch(entry.x, entry.width, x, width) && SpansTouch(entry.y, entry.height, y, height)) {
      GrowSpan(entry.x, entry.width, x, width);
      GrowSpan(entry.y, entry.height, y, height);
      return;
    }
  }
}
