/*
 * Checks how AddDirtyRect fills the global gDirtyList: a rectangle that touches a used entry
 * enlarges the first such entry to the box around both, another takes a free slot, and one that
 * finds no slot is dropped. The list outlives a test, so it is cleared before rectangles are
 * added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/dirty_list.h"

namespace {

struct Rect {
  std::int16_t x, y, width, height;
};

// Returns the used entries in slot order, so expected lists depend on the order of adding.
std::vector<DirtyRect> Collect(std::initializer_list<Rect> rects) {
  gDirtyList = {};
  for (Rect r : rects) AddDirtyRect(r.x, r.y, r.width, r.height);
  std::vector<DirtyRect> used;
  for (const DirtyRect& entry : gDirtyList.entries) {
    if (entry.used) used.push_back(entry);
  }
  return used;
}

DirtyRect Used(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
  return DirtyRect{1, x, y, width, height};
}

struct MergeCase {
  const char* name;
  std::initializer_list<Rect> added;
  std::vector<DirtyRect> expected;
};

TEST(DirtyList, MergeRules) {
  // Touching includes shared edges but needs both axes. A merge takes the outer bounds: (20, 20,
  // 10, 10) and (5, 8, 15, 12) span 5 to 30 across and 8 to 30 down, hence 25 x 22.
  const MergeCase cases[] = {
      {"first rectangle stored unchanged", {{3, 4, 5, 6}}, {Used(3, 4, 5, 6)}},
      {"edges meet", {{0, 0, 10, 10}, {10, 0, 5, 5}}, {Used(0, 0, 15, 10)}},
      {"corners meet", {{0, 0, 10, 10}, {10, 10, 5, 5}}, {Used(0, 0, 15, 15)}},
      {"one-pixel gap", {{0, 0, 10, 10}, {11, 0, 5, 5}}, {Used(0, 0, 10, 10), Used(11, 0, 5, 5)}},
      {"touches across but not down",
       {{20, 20, 10, 10}, {0, 0, 40, 5}},
       {Used(20, 20, 10, 10), Used(0, 0, 40, 5)}},
      {"new one to the left and above", {{20, 20, 10, 10}, {5, 8, 15, 12}}, {Used(5, 8, 25, 22)}},
      {"equal leaves it unchanged", {{5, 5, 10, 10}, {5, 5, 10, 10}}, {Used(5, 5, 10, 10)}},
      {"inside leaves it unchanged", {{5, 5, 10, 10}, {7, 7, 2, 2}}, {Used(5, 5, 10, 10)}},
      {"only the first touching entry grows",
       {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
       {Used(0, 0, 20, 10), Used(20, 0, 10, 10)}},
      {"negative coordinates merge like any other",
       {{-40, 100, 96, 128}, {50, 120, 20, 20}},
       {Used(-40, 100, 110, 128)}},
  };
  for (const MergeCase& c : cases) EXPECT_EQ(Collect(c.added), c.expected) << c.name;
}

TEST(DirtyList, AnEleventhDisjointRectangleIsDroppedButATouchingOneStillMerges) {
  gDirtyList = {};
  // Steps of 20 with a width of 10 leave gaps of 10, so no two of them merge.
  for (int i = 0; i < 10; ++i) AddDirtyRect(std::int16_t(i * 20), 0, 10, 10);
  const DirtyList full = gDirtyList;
  AddDirtyRect(500, 500, 10, 10);
  for (int i = 0; i < kDirtyListSize; ++i) EXPECT_EQ(gDirtyList.entries[i], full.entries[i]);
  // Meets the corner (190, 10) of the last entry, so it needs no free slot and the box grows to 15
  // x 15.
  AddDirtyRect(190, 10, 5, 5);
  EXPECT_EQ(gDirtyList.entries[9], Used(180, 0, 15, 15));
}

// The difference of 64000 becomes 64000 - 65536 = -1536, less than the width of 10, so the two
// far-apart rectangles end up in one entry.
TEST(DirtyList, DifferencesAreSixteenBit) {
  // 32000 - (-32000) wraps to a negative 16-bit value, which "touches" any width.
  EXPECT_EQ(Collect({{-32000, 0, 10, 10}, {32000, 0, 10, 10}}).size(), 1u);
}

}  // namespace
