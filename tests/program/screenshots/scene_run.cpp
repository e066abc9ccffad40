/*
 * Runs the whole program once on a headless screen while a scripted user waits for conditions,
 * sends input and saves pictures. The constructor resets the program's state and writes its
 * settings file, the script then queues steps, and run() plays them and reports the first problem
 * it finds as text. Steps belong to the driver, which is also the host the program sees, so they
 * must be queued before run().
 */
#include "scene_run.h"

#include <fstream>

#include "platform/startup/program.h"
#include "platform/startup/program_entry.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"
#include "program_state.h"
#include "tools/record/png_writer.h"

namespace {

// No scene takes this long; the run is ended here if the program did not end itself.
constexpr DWORD kGiveUpTime = 120000;

// No window waits for WM_PAINT: what the layer presented before this wait is the whole picture.
bool AllPainted() {
  const HandleTable<user::Window>& windows = user::state().windows;
  for (std::uint16_t handle = windows.nextLive(0); handle != 0; handle = windows.nextLive(handle)) {
    const user::Window* w = windows.find(handle);
    // Windows that are hidden or being destroyed are passed over, since waiting for them to paint
    // could hold a picture back for good.
    if (w->invalid && !w->destroying && user::visibleOnScreen(HWND(handle))) return false;
  }
  return true;
}

}  // namespace

SceneRun::SceneRun(std::filesystem::path out, const std::filesystem::path& config,
                   const std::string& ini, const SceneScreen& screen)
    : out_(std::move(out)), suffix_(screen.suffix), screen_(screen.width, screen.height) {
  screen_.setLogicalDpi(screen.dpi);
  ResetProgramState();
  const std::filesystem::path folder = config / "kavrin";
  std::filesystem::create_directories(folder);
  // Runs may share one config folder, so an earlier run's file must go. With an empty ini the
  // program then finds no file at all.
  std::filesystem::remove(folder / "control.ini");
  if (!ini.empty()) {
    std::ofstream(folder / "control.ini", std::ios::binary) << ini;
    std::filesystem::permissions(folder / "control.ini",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  screen_.schedule(kGiveUpTime, host::Event{.type = host::EventType::kTerminate});
}

void SceneRun::then(std::string name, DialogDriver::Ready ready, DialogDriver::Act act) {
  user_.then(std::move(name), std::move(ready), std::move(act));
}

// The suffix goes between stem and extension: "prompt.png" with "-192dpi" becomes
// "prompt-192dpi.png". The step sends no input, and a failed write doesn't end the scene but is
// kept for run() to return.
void SceneRun::shoot(const std::string& name, DialogDriver::Ready shown) {
  const std::filesystem::path given(name);
  const std::filesystem::path file =
      out_ / (given.stem().string() + suffix_ + given.extension().string());
  user_.then(
      file.filename().string(), [shown] { return shown() && AllPainted(); },
      [this, file] {
        if (!record::writeFile(file.string(), record::encodePng(screen_.screen()))) {
          failure_ = "cannot write " + file.string();
        }
        return std::vector<host::Event>{};
      });
}

std::string SceneRun::run(std::string_view arguments) {
  // A copy, so that clearing the instance name, which keeps the run from taking the instance lock,
  // leaves kProgram unchanged.
  platform::ProgramDescription alone = kProgram;
  alone.instanceName = nullptr;
  platform::runProgram(user_, alone, arguments);
  ResetProgramState();
  if (!failure_.empty()) return failure_;
  // Checked before the time limit, so a run that got stuck names the step it was waiting for
  // rather than just the timeout.
  if (user_.stepsLeft() != 0) return "the program ended before the step \"" + user_.nextStep() + "\"";
  if (screen_.milliseconds() >= kGiveUpTime) return "the program did not end by itself";
  return {};
}

namespace on_screen {

// A dialog that is disabled, as one is under its modal message box, doesn't count, so a step can't
// send it input too early.
HWND DialogWith(int controlId) {
  const HWND active = GetActiveWindow();
  return active && GetDlgItem(active, controlId) && IsWindowEnabled(active) ? active : HWND();
}

// The id is looked for in the owner, not in the box itself. No active window, or one without an
// owner, gives null.
HWND BoxOverDialogWith(int ownerControlId) {
  const HWND active = GetActiveWindow();
  const user::Window* record = user::find(active);
  if (record == nullptr || !record->owner) return HWND();
  return GetDlgItem(record->owner, ownerControlId) ? active : HWND();
}

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

}  // namespace on_screen
