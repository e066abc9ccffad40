// One run of the whole program on a headless host over the layer's own desktop, 640 by 480 at
// 96 dpi unless told, with a scripted user (DialogDriver) that writes the screen to a PNG file
// at the moments the script names. A run stands alone: it takes no instance lock.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_host.h"
#include "tests/program/dialogs/dialog_driver.h"

// The host's screen for a run; pictures of a screen with a suffix are named with it before
// their ".png".
struct SceneScreen {
  int width = 640;
  int height = 480;
  int dpi = 96;
  std::string suffix;
};

class SceneRun {
 public:
  // Pictures go to `out`; the program reads `ini` as its control.ini (`config` is the
  // folder that XDG_CONFIG_HOME names).
  SceneRun(std::filesystem::path out, const std::filesystem::path& config, const std::string& ini,
           const SceneScreen& screen = {});

  // A step of the user: once `ready` holds, the events `act` gives.
  void then(std::string name, DialogDriver::Ready ready, DialogDriver::Act act);
  // A step that writes the screen to the file `name` (with the screen's suffix before its
  // ".png") once `shown` holds and every window has painted.
  void shoot(const std::string& name, DialogDriver::Ready shown);

  host::HeadlessHost& screen() { return screen_; }

  // Runs the program with the arguments; empty when every step ran and the program ended by
  // itself, else what went wrong.
  std::string run(std::string_view arguments);

 private:
  std::filesystem::path out_;
  std::string suffix_;
  host::HeadlessHost screen_;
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
