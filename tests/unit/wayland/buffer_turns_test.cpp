// Two buffers taking turns: each is brought up to date with what changed since it was last
// attached, which for the other one includes the changes the first one already showed; a
// buffer the compositor holds is never drawn into.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/wayland/buffer_turns.h"

namespace {

using host::BufferTurns;
using testing::UnorderedElementsAre;

const DamageRect kFirst{0, 0, 10, 10};
const DamageRect kSecond{50, 50, 60, 60};

TEST(BufferTurns, NewBuffersOweTheirWholeSize) {
  BufferTurns turns(200, 100);
  EXPECT_TRUE(turns.behind());
  EXPECT_EQ(turns.attach(0), (std::vector<DamageRect>{{0, 0, 200, 100}}));
  EXPECT_FALSE(turns.behind());
  EXPECT_EQ(turns.attach(1), (std::vector<DamageRect>{{0, 0, 200, 100}}));
}

TEST(BufferTurns, EachBufferOwesWhatChangedSinceItWasLastAttached) {
  BufferTurns turns(200, 100);
  turns.attach(0);
  turns.released(0);
  turns.attach(1);
  turns.released(1);

  turns.changed(kFirst);
  EXPECT_TRUE(turns.behind());
  ASSERT_EQ(turns.freeBuffer(), 0);
  EXPECT_EQ(turns.attach(0), (std::vector<DamageRect>{kFirst}));
  EXPECT_FALSE(turns.behind());

  turns.changed(kSecond);
  // Buffer 0 is still held, so the other one must catch up with both changes.
  ASSERT_EQ(turns.freeBuffer(), 1);
  EXPECT_THAT(turns.attach(1), UnorderedElementsAre(kFirst, kSecond));

  turns.released(0);
  turns.changed(kFirst);
  ASSERT_EQ(turns.freeBuffer(), 0);
  EXPECT_THAT(turns.attach(0), UnorderedElementsAre(kFirst, kSecond));
}

TEST(BufferTurns, NoBufferIsFreeWhileTheCompositorHoldsBoth) {
  BufferTurns turns(200, 100);
  turns.attach(0);
  turns.attach(1);
  turns.changed(kFirst);
  EXPECT_EQ(turns.freeBuffer(), std::nullopt);
  EXPECT_TRUE(turns.behind());
  turns.released(1);
  EXPECT_EQ(turns.freeBuffer(), 1);
}

TEST(BufferTurns, ChangesOutsideTheBufferAreClipped) {
  BufferTurns turns(200, 100);
  turns.attach(0);
  turns.changed(DamageRect{190, 90, 260, 160});
  EXPECT_EQ(turns.attach(1), (std::vector<DamageRect>{{0, 0, 200, 100}}));
  turns.released(0);
  EXPECT_EQ(turns.attach(0), (std::vector<DamageRect>{{190, 90, 200, 100}}));
}

}  // namespace
