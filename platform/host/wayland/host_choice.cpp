// A Wayland display that does not answer is taken for a stale variable of an X session when
// DISPLAY is set, as a session without a compositor cannot be a Wayland one.
#include "platform/host/wayland/host_choice.h"

namespace host {

HostDecision chooseSaverHost(const WaylandSession& session, bool protectionOn) {
  if (!session.waylandDisplay) return {HostChoice::kX11, {}};
  if (!session.connected) {
    if (session.x11Display) return {HostChoice::kX11, {}};
    return {HostChoice::kRefused, "cannot connect to the Wayland display in WAYLAND_DISPLAY"};
  }
  if (protectionOn) {
    if (session.sessionLock) return {HostChoice::kWaylandLock, {}};
    return {HostChoice::kRefused,
            "password protection is on, but this Wayland compositor offers no session lock "
            "(ext-session-lock-v1), so kavrin cannot lock it; use the desktop's own locker, "
            "or turn protection off for an unlocked saver"};
  }
  if (session.layerShell) return {HostChoice::kWaylandOverlay, {}};
  if (session.x11Display) return {HostChoice::kX11, {}};
  return {HostChoice::kRefused,
          "this Wayland compositor offers no layer shell (wlr-layer-shell) to show the saver "
          "over every window, and there is no X display (DISPLAY) to show it on instead"};
}

}  // namespace host
