// The display hosts' clock: milliseconds of the system's monotonic clock, which never jumps
// with the calendar.
#pragma once

#include <cstdint>

namespace host {

std::int64_t monotonicMilliseconds();

}  // namespace host
