// The calendar clock, read from the host that keeps it (the headless host's is set by the
// test); the layer keeps no clock of its own.
#include "platform/kernel/calendar.h"

#include "platform/host/host.h"

std::int64_t calendarTime() { return host::current().calendarSeconds(); }
