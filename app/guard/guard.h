// The guard, which a protected `kavrin /s` is: it holds the cover and every grab, forwards their
// input to a saver process it runs and replaces (saver_process.h, restart_rate.h), asks for the
// password itself when it must (guard_prompt.h), and ends with 0 only after the right password,
// with 128 + the signal on SIGTERM or SIGINT. No SDL, and of the program only the encoding.
#pragma once

#include <functional>
#include <optional>

#include "app/guard/stored_settings.h"

namespace guard {

struct GuardOptions {
  SettingsNames settings;
  // The program's name that tells its copies apart: while another copy covers this display,
  // the guard ends at once with exit status 0, as the program does.
  const char* instanceName = nullptr;
  // The covered screen's --scale, handed on to every saver; none for its own choice.
  std::optional<int> scale;
  // Called once the cover is up and grabbed (the sleep-delay descriptor's end).
  std::function<void()> covered;
};

// The exit status; nullopt, before anything is shown, when the display cannot be reached
// through Xlib (the caller then covers the screen as other displays are covered).
std::optional<int> runGuard(const GuardOptions& options);

}  // namespace guard
