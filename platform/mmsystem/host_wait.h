// Waiting on the host's clock for any span of milliseconds, also one longer than the host's
// sleepUntil can take in one step (2^31).
#pragma once

#include <cstdint>

namespace mmsystem {

void waitMilliseconds(std::uint64_t milliseconds);

}  // namespace mmsystem
