// The restart rate: five restarts in any minute, the sixth refused, and the window sliding so
// that restarts older than a minute stop counting.
#include "app/guard/restart_rate.h"

#include <gtest/gtest.h>

namespace {

using guard::RestartRate;

TEST(RestartRate, FiveInAMinuteThenRefused) {
  RestartRate rate;
  for (int i = 0; i < RestartRate::kLimit; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(rate.allow(1000 + i * 100));
  }
  EXPECT_FALSE(rate.allow(1500));
  // A refusal is not counted: the first restart still leaves the window at its own time.
  EXPECT_FALSE(rate.allow(1000 + RestartRate::kWindowMilliseconds - 1));
  EXPECT_TRUE(rate.allow(1000 + RestartRate::kWindowMilliseconds));
  EXPECT_FALSE(rate.allow(1000 + RestartRate::kWindowMilliseconds + 99));
  EXPECT_TRUE(rate.allow(1100 + RestartRate::kWindowMilliseconds));
}

TEST(RestartRate, SpreadOutRestartsAreNeverRefused) {
  RestartRate rate;
  // One every 13 s: never more than five in a minute.
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(rate.allow(std::int64_t(i) * 13000));
  }
}

}  // namespace
