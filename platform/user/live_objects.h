// What USER holds alive, for tests that prove a run leaks nothing.
#pragma once

#include <cstddef>

namespace user {

struct LiveObjects {
  std::size_t windows = 0;
  std::size_t classes = 0;
  std::size_t timers = 0;
  std::size_t hooks = 0;
  std::size_t deviceContexts = 0;  // window DCs not yet released
  friend bool operator==(const LiveObjects&, const LiveObjects&) = default;
};

LiveObjects liveObjects();

}  // namespace user
