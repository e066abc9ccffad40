// Counts what USER holds alive.
#include "platform/user/live_objects.h"

#include "platform/user/user_state.h"

namespace user {

UserLiveObjects liveObjects() {
  const UserState& s = state();
  UserLiveObjects live{.windows = s.windows.live(),
                       .classes = s.classes.size(),
                       .timers = s.timers.size(),
                       .hooks = s.messageFilters.size()};
  for (std::uint16_t handle = 1; handle != 0; ++handle) {
    if (const Window* w = s.windows.find(handle)) live.deviceContexts += w->dcs.size();
  }
  return live;
}

}  // namespace user
