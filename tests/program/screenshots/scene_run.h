// One run of the whole program on a 640 by 480 headless host over the layer's own desktop,
// with a scripted user (DialogDriver) that writes the screen to a PNG file at the moments the
// script names. A run stands alone: it takes no instance lock.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_host.h"
#include "tests/program/dialogs/dialog_driver.h"

class SceneRun {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // Pictures go to `out`; the program reads `ini` as its control.ini (`config` is the
  // folder that XDG_CONFIG_HOME names).
  SceneRun(std::filesystem::path out, const std::filesystem::path& config, const std::string& ini);

  // A step of the user: once `ready` holds, the events `act` gives.
  void then(std::string name, DialogDriver::Ready ready, DialogDriver::Act act);
  // A step that writes the screen to `file` once `shown` holds and every window has painted.
  void shoot(const std::string& file, DialogDriver::Ready shown);

  host::HeadlessHost& screen() { return screen_; }

  // Runs the program with the arguments; empty when every step ran and the program ended by
  // itself, else what went wrong.
  std::string run(std::string_view arguments);

 private:
  std::filesystem::path out_;
  host::HeadlessHost screen_{kWidth, kHeight};
  DialogDriver user_{screen_};
  std::string failure_;
};

// The dialogs as the user sees them.
namespace on_screen {
// The active window when it takes input and has a control of that id, else null.
HWND DialogWith(int controlId);
// The active window when its owner has a control of that id (a message box over a dialog).
HWND BoxOverDialogWith(int ownerControlId);
HWND Control(HWND dialog, int id);
}  // namespace on_screen
