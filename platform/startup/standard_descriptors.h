// Descriptors 0, 1 and 2 opened on /dev/null when the process started without them (daemons
// start their lockers with standard error closed), so that nothing the program opens later
// takes their numbers and receives its messages.
#pragma once

namespace platform {

void reopenClosedStandardDescriptors();

}  // namespace platform
