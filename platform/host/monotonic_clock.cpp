// CLOCK_MONOTONIC, cut to whole milliseconds.
#include "platform/host/monotonic_clock.h"

#include <time.h>

namespace host {

std::int64_t monotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace host
