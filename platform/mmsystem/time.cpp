// timeGetTime and Sleep on the host's clock. The clock is the host's 32-bit millisecond
// counter as it is, wrap included; there is no timer-event or resolution service here.
#include "platform/host/host.h"
#include "platform/mmsystem/host_wait.h"
#include "platform/mmsystem/mmsystem.h"

namespace mmsystem {

void waitMilliseconds(std::uint64_t milliseconds) {
  // sleepUntil is wrap-safe for targets up to 2^31 ahead, so longer waits go in steps.
  constexpr std::uint64_t kLongestStep = std::uint64_t(1) << 30;
  host::Host& host = host::current();
  while (milliseconds > 0) {
    std::uint64_t step = milliseconds < kLongestStep ? milliseconds : kLongestStep;
    host.sleepUntil(host.milliseconds() + DWORD(step));
    milliseconds -= step;
  }
}

}  // namespace mmsystem

DWORD timeGetTime() { return host::current().milliseconds(); }

void Sleep(DWORD milliseconds) { mmsystem::waitMilliseconds(milliseconds); }
