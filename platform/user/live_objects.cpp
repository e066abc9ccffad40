// Counts what USER holds alive. The control classes, which USER registers at its start, and
// the dialog class are the layer's own and not counted.
#include "platform/user/live_objects.h"

#include <algorithm>

#include "platform/user/controls/control_classes.h"
#include "platform/user/dialog_window.h"
#include "platform/user/user_state.h"

namespace user {

LiveObjects liveObjects() {
  const UserState& s = state();
  LiveObjects live{.windows = s.windows.live(),
                       .classes = std::size_t(std::count_if(
                           s.classes.begin(), s.classes.end(),
                           [](const WindowClass& c) {
                             return !isControlClass(c.procedure) && c.name != kDialogClassName;
                           })),
                       .timers = s.timers.size(),
                       .hooks = s.messageFilters.size()};
  s.windows.forEach([&](std::uint16_t, const Window& w) { live.deviceContexts += w.dcs.size(); });
  return live;
}

}  // namespace user
