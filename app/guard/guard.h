// The guard: with password protection on, the process that `kavrin /s` is. It holds the
// cover (the X11 cover of the host, on a connection of its own) and every grab for the whole
// run, forwards the grabs' input to a saver it runs (saver_process.h) and ends, with exit 0,
// only when that saver reports the right password. A saver that ends any other way or stops
// answering is replaced, at most five times a minute (restart_rate.h); after that the guard
// asks for the password itself (guard_prompt.h). SIGTERM and SIGINT end it with 128 + the
// signal. It uses no SDL and none of the program but the password's encoding and the profile
// reader.
#pragma once

#include <functional>
#include <optional>

#include "app/guard/stored_settings.h"

namespace guard {

struct GuardOptions {
  SettingsNames settings;
  // Called once the cover is up and grabbed (the sleep-delay descriptor's end).
  std::function<void()> covered;
};

// The exit status; nullopt, before anything is shown, when the display cannot be reached
// through Xlib (the caller then covers the screen as other displays are covered).
std::optional<int> runGuard(const GuardOptions& options);

}  // namespace guard
