// A sliding window: only the restarts of the last minute are kept.
#include "app/guard/restart_rate.h"

namespace guard {

bool RestartRate::allow(std::int64_t now) {
  while (!allowed_.empty() && now - allowed_.front() >= kWindowMilliseconds) allowed_.pop_front();
  if (int(allowed_.size()) >= kLimit) return false;
  allowed_.push_back(now);
  return true;
}

}  // namespace guard
