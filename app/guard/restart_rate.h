// How often the guard starts a new saver: at most five times in any minute. A saver that
// keeps dying (killed by another process, crashing on a broken setting) is then given up,
// and the guard asks for the password itself.
#pragma once

#include <cstdint>
#include <deque>

namespace guard {

class RestartRate {
 public:
  static constexpr int kLimit = 5;
  static constexpr std::int64_t kWindowMilliseconds = 60000;

  // True, and the restart counted, when fewer than kLimit restarts were allowed in the
  // window before `now` (monotonic milliseconds); false otherwise.
  bool allow(std::int64_t now);

 private:
  std::deque<std::int64_t> allowed_;
};

}  // namespace guard
