#include "platform/kernel/calendar.h"

#include "platform/host/host.h"

std::int64_t calendarTime() { return host::current().calendarSeconds(); }
