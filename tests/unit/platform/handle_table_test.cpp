// The handle table's walk over its live objects: always the handles that find() answers, in
// ascending order, across the bitmap's word and group edges, after wrap-around and while
// objects come and go between the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/handle_table.h"

namespace {

using Table = HandleTable<int>;

// The live handles found by asking every value, the way the walk must never have to.
std::vector<std::uint16_t> byEverySlot(const Table& table) {
  std::vector<std::uint16_t> handles;
  for (std::uint32_t h = 1; h <= 0xFFFF; ++h) {
    if (table.find(std::uint16_t(h)) != nullptr) handles.push_back(std::uint16_t(h));
  }
  return handles;
}

std::vector<std::uint16_t> byWalk(const Table& table) {
  std::vector<std::uint16_t> handles;
  table.forEach([&](std::uint16_t handle, const int& object) {
    EXPECT_EQ(object, int(handle)) << "the walk hands over the object of its handle";
    handles.push_back(handle);
  });
  return handles;
}

std::uint16_t addOwnHandle(Table& table) {
  // Each object holds the handle it got, so the walk can be checked against it.
  auto object = std::make_unique<int>(0);
  int* value = object.get();
  const std::uint16_t handle = table.add(std::move(object));
  if (handle != 0) *value = handle;
  return handle;
}

TEST(HandleTable, WalksExactlyTheLiveHandlesInOrderAcrossWordAndGroupEdges) {
  Table table;
  for (int i = 0; i < 8200; ++i) ASSERT_NE(addOwnHandle(table), 0);
  const std::vector<std::uint16_t> kept{1, 63, 64, 65, 127, 128, 4095, 4096, 4097, 8191, 8192, 8200};
  for (std::uint16_t h = 1; h <= 8200; ++h) {
    if (!std::binary_search(kept.begin(), kept.end(), h)) {
      ASSERT_TRUE(table.remove(h));
    }
  }
  EXPECT_EQ(byWalk(table), kept);
  EXPECT_EQ(table.live(), kept.size());
  EXPECT_EQ(table.countIf([](int v) { return v >= 4096; }), 5u);
  EXPECT_EQ(table.nextLive(0), 1);
  EXPECT_EQ(table.nextLive(65), 127);
  EXPECT_EQ(table.nextLive(4097), 8191);
  EXPECT_EQ(table.nextLive(8200), 0);
  EXPECT_EQ(table.nextLive(0xFFFF), 0);
}

TEST(HandleTable, TheWalkFollowsAddsAndRemovesThroughWrapAround) {
  Table table;
  std::mt19937 random(13);
  std::vector<std::uint16_t> live;
  // Enough adds to wrap the round-robin values twice, with the table at times nearly full.
  for (int step = 0; step < 200000; ++step) {
    const bool fillPhase = (step / 40000) % 2 == 0;
    const bool add = live.empty() || random() % 100 < (fillPhase ? 90u : 20u);
    if (add) {
      const std::uint16_t handle = addOwnHandle(table);
      if (handle != 0) live.push_back(handle);
    } else {
      const std::size_t at = random() % live.size();
      ASSERT_TRUE(table.remove(live[at]));
      live[at] = live.back();
      live.pop_back();
    }
    if (step % 5000 == 4999) {
      SCOPED_TRACE(step);
      ASSERT_EQ(byWalk(table), byEverySlot(table));
      ASSERT_EQ(table.live(), live.size());
    }
  }
}

TEST(HandleTable, AWalkGoesOnWhenObjectsGoBetweenItsSteps) {
  Table table;
  for (int i = 0; i < 300; ++i) addOwnHandle(table);
  std::vector<std::uint16_t> visited;
  for (std::uint16_t h = table.nextLive(0); h != 0; h = table.nextLive(h)) {
    visited.push_back(h);
    table.remove(h);                     // the one being visited
    table.remove(std::uint16_t(h + 1));  // and the next one
  }
  std::vector<std::uint16_t> everyOther;
  for (std::uint16_t h = 1; h <= 300; h += 2) everyOther.push_back(h);
  EXPECT_EQ(visited, everyOther);
  EXPECT_EQ(table.live(), 0u);
  EXPECT_EQ(table.nextLive(0), 0);
}

TEST(HandleTable, ClearEmptiesTheWalkAndStartsTheValuesAgain) {
  Table table;
  for (int i = 0; i < 70; ++i) addOwnHandle(table);
  table.remove(3);
  table.clear();
  EXPECT_EQ(table.nextLive(0), 0);
  EXPECT_EQ(table.live(), 0u);
  EXPECT_EQ(table.countIf([](int) { return true; }), 0u);
  EXPECT_EQ(addOwnHandle(table), 1);
  EXPECT_EQ(byWalk(table), std::vector<std::uint16_t>{1});
}

}  // namespace
