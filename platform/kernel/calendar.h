// The run time's calendar clock: seconds since 1970, as the host keeps them, so that a test
// host decides the program's random seed. Dates, time zones and local time are not here.
#pragma once

#include <cstdint>

std::int64_t calendarTime();
