#include <gtest/gtest.h>

#include "platform/mmsystem/mmsystem.h"
#include "tests/unit/mmsystem/host_fixture.h"

namespace {

using TimeTest = HostTest;

TEST_F(TimeTest, ReadsTheHostsClock) {
  host_.setClock(123456);
  EXPECT_EQ(timeGetTime(), 123456u);
}

TEST_F(TimeTest, SleepMovesTheClockAndWraps) {
  host_.setClock(0xFFFFFFF8);
  Sleep(16);
  EXPECT_EQ(timeGetTime(), 8u);
}

TEST_F(TimeTest, SleepOfZeroDoesNotWait) {
  host_.setClock(77);
  int sleeps = 0;
  host_.onSleep = [&](host::HeadlessHost&) { ++sleeps; };
  Sleep(0);
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(timeGetTime(), 77u);
}

TEST_F(TimeTest, SleepLongerThanHalfTheCounter) {
  // The host sleeps to targets at most 2^31 ahead; a longer sleep must still pass in full.
  host_.setClock(100);
  Sleep(0xF0000000);
  EXPECT_EQ(timeGetTime(), DWORD(100 + 0xF0000000u));
}

}  // namespace
