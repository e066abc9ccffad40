// The calendar clock read from the installed host, which alone knows the time: the real clock
// on a display, a chosen one in tests. No caching: every call asks the host.
#include "platform/kernel/calendar.h"

#include "platform/host/host.h"

std::int64_t calendarTime() { return host::current().calendarSeconds(); }
