// Which display host a run gets, picked at start from what the session offers: a daemon's
// window when the daemon handed one (hosted_host.h); else the desktop host (desktop_host.h),
// covered on X11 by the cover of x11/ and elsewhere by SDL's full-screen window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/guard/saver_link.h"
#include "platform/host/host.h"
#include "platform/host/sdl/sdl_host.h"

namespace host {

struct DisplayHostOptions {
  // Hosted in a daemon's window: its id, or none for the root window.
  std::optional<std::optional<std::uint32_t>> hostedWindow;
  SdlHostOptions host;
  // A saver run by a guard process: the desktop host draws into the guard's cover and takes
  // its input from the guard (guarded_screen_cover.h). Null otherwise.
  SaverLink* guardedBy = nullptr;
};

// Starts SDL's video and the host; null, with the reason in `error`, when there is no display
// or no such window to run on.
std::unique_ptr<Host> startDisplayHost(DisplayHostOptions options, std::string& error);

}  // namespace host
