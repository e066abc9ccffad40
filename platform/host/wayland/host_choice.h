// Which host a saver run gets when the session may be a Wayland one, from what the session
// offers and whether the run is a screen lock: the Wayland host as a session lock or as an
// overlay, the X11 host (the run goes on as on any X display), or a refusal with its reason.
// A screen lock never falls back on an X11 cover under Xwayland or on a layer-shell surface:
// a crash or another client would open either.
#pragma once

#include <string>

namespace host {

struct WaylandSession {
  bool waylandDisplay = false;  // WAYLAND_DISPLAY is set
  bool connected = false;       // and its compositor answered
  bool sessionLock = false;     // it offers ext-session-lock-v1
  bool layerShell = false;      // it offers the wlr layer shell
  bool x11Display = false;      // DISPLAY is set
};

enum class HostChoice { kX11, kWaylandLock, kWaylandOverlay, kRefused };

struct HostDecision {
  HostChoice choice = HostChoice::kX11;
  std::string reason;  // kRefused: why, for standard error
};

HostDecision chooseSaverHost(const WaylandSession& session, bool protectionOn);

}  // namespace host
