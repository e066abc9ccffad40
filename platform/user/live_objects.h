// What USER holds alive, for tests that prove a run leaks nothing.
#pragma once

#include <cstddef>

namespace user {

struct UserLiveObjects {
  std::size_t windows = 0;
  std::size_t classes = 0;
  std::size_t timers = 0;
  std::size_t hooks = 0;
  std::size_t deviceContexts = 0;  // window DCs not yet released
  friend bool operator==(const UserLiveObjects&, const UserLiveObjects&) = default;
};

UserLiveObjects liveObjects();

}  // namespace user
