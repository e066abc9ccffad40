/*
 * Turns a scripted user's steps into runs of the whole program and records what was on screen
 * meanwhile. A test queues steps on the driver, then runScript plays them; conditions are looked
 * up afresh in the window layer, so nothing is decided when a step is queued. Two taps feed the
 * shared record: the host's sleep adds to `drawn`, and the driver's wait counts prompts. Steps in
 * turn read `drawn` to know that time has passed. For another run in the same test, freshRun must
 * come before new steps are queued, because it replaces the driver.
 */
#include "dialog_program.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>

#include "common/dialog_ids.h"
#include "common/shell_state.h"
#include "password/encoding.h"
#include "platform/kernel/strings.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "program_state.h"

namespace screen_view {

HWND Active() { return GetActiveWindow(); }

HWND ActiveWith(int controlId) {
  const HWND active = GetActiveWindow();
  return active && GetDlgItem(active, controlId) ? active : HWND();
}

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

HWND Owner(HWND window) {
  const user::Window* record = user::find(window);
  return record != nullptr ? record->owner : HWND();
}

std::string Caption(HWND window) {
  const user::Window* record = user::find(window);
  return record != nullptr ? record->text : std::string();
}

std::string StaticTexts(HWND window) {
  std::string texts;
  const user::Window* record = user::find(window);
  if (record == nullptr) return texts;
  for (HWND child : record->children) {
    const user::Window* control = user::find(child);
    // The class name is compared without regard to case.
    if (control == nullptr || lstrcmpi(control->className.c_str(), "STATIC") != 0) continue;
    if (!texts.empty()) texts += '\n';
    texts += control->text;
  }
  return texts;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) != 0; }

}  // namespace screen_view

std::string Encoded(const char* typed) {
  // The encoding works in place, and the copy has no bound: `typed` may have at most 63
  // characters.
  char text[64];
  lstrcpy(text, typed);
  EncodePassword(text);
  return text;
}

// A dialog is up for the user once it is active and takes input (its owner's modal loop has
// let it go).
HWND UsableWith(int controlId) {
  const HWND dialog = screen_view::ActiveWith(controlId);
  return dialog && IsWindowEnabled(dialog) ? dialog : HWND();
}

HWND PromptUp() { return UsableWith(kIdPromptPassword); }

// Recognised by its owner, which must hold the prompt's password field, not by any control of its
// own.
HWND InvalidPasswordUp() {
  const HWND active = screen_view::Active();
  const HWND owner = screen_view::Owner(active);
  return owner && GetDlgItem(owner, kIdPromptPassword) ? active : HWND();
}

HWND ConfigurationUp() { return UsableWith(kIdWaveBox); }

HWND ChangePasswordUp() { return UsableWith(kIdRetypePassword); }

HWND MessageBoxOver(HWND owner) {
  const HWND active = screen_view::Active();
  // Without the test of `owner`, a null owner would match an active window that has none.
  return owner && screen_view::Owner(active) == owner ? active : HWND();
}

void DialogProgram::SetUp() {
  SaverProgram::SetUp();
  getrlimit(RLIMIT_CORE, &coreLimit_);
  freshRun();
}

void DialogProgram::freshRun() {
  ResetProgramState();
  std::filesystem::remove(folder / "kavrin" / "control.ini");
  drawn.clear();
  promptsOpened = 0;
  lastPrompt_ = nullptr;
  // The old driver refers to the old screen, so it goes first.
  driver_.reset();
  screen_ = std::make_unique<host::HeadlessHost>(kWidth, kHeight);
  driver_ = std::make_unique<DialogDriver>(*screen_);
  screen_->schedule(kGiveUpTime, events::Of(host::EventType::kTerminate));
  screen_->onSleep = [this](host::HeadlessHost& h) {
    // One entry for each sleep of the host, stamped with its virtual time.
    drawn.push_back(Frame{h.milliseconds(), bool(PromptUp()), bool(InvalidPasswordUp())});
  };
  driver_->onWait = [this] {
    const HWND prompt = PromptUp();
    if (prompt && !(prompt == lastPrompt_)) ++promptsOpened;
    // While the message is up PromptUp gives null, but the prompt is remembered, so its return to
    // the front isn't counted again. Once both are gone the memory clears, and a later prompt
    // counts even if it gets the same handle.
    if (prompt || !InvalidPasswordUp()) lastPrompt_ = prompt;
  };
}

void DialogProgram::TearDown() {
  // A protected run leaves the test process undumpable and without core files; the next test
  // starts dumpable again, and with the old core limit where the process may raise it.
  prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
  setrlimit(RLIMIT_CORE, &coreLimit_);
  SaverProgram::TearDown();
}

void DialogProgram::askToEnd(const std::string& name) {
  driver().then(
      name,
      [this] {
        // `drawn` grows over the whole run, so for a second key the 30 frames are usually long
        // past and the wait is for the saver to be active again. IsWindow keeps two null handles
        // from matching.
        return drawn.size() >= 30 && IsWindow(gShell.saverWindow) &&
               screen_view::Active() == gShell.saverWindow;
      },
      [] { return user_input::Press('K'); });
}

void DialogProgram::answerPrompt(const std::string& name, std::string typed) {
  driver().then(name, [] { return bool(PromptUp()); },
              [typed] { return user_input::Type(typed) + user_input::Press(VK_RETURN); });
}

void DialogProgram::runOnThenStop(const std::string& name, std::size_t frames) {
  // The target is known only when the first step runs, so both steps share it: with 45 frames
  // drawn by then and `frames` at 20, the stop comes at 65.
  auto until = std::make_shared<std::size_t>(0);
  driver().then(name + ": the saver runs on", [this] { return !PromptUp() && !InvalidPasswordUp(); },
              [this, until, frames] {
                *until = drawn.size() + frames;
                return std::vector<host::Event>{};
              });
  driver().then(name + ": stop", [this, until] { return drawn.size() >= *until; },
              [] { return std::vector<host::Event>{events::Of(host::EventType::kTerminate)}; });
}

std::size_t DialogProgram::framesWhere(bool promptUp, bool messageUp) const {
  std::size_t count = 0;
  for (const Frame& frame : drawn) {
    if (frame.promptUp == promptUp && frame.messageUp == messageUp) ++count;
  }
  return count;
}

int DialogProgram::runScript(std::string_view arguments) {
  const int exitCode = run(arguments, driver_.get());
  EXPECT_EQ(driver().stepsLeft(), 0u) << "the script stopped before: " << driver().nextStep();
  // Reaching this time means the scheduled termination ended the run.
  EXPECT_LT(screen().milliseconds(), kGiveUpTime) << "the program did not end by itself";
  return exitCode;
}

std::string DialogProgram::iniText() const {
  std::ifstream file(folder / "kavrin" / "control.ini", std::ios::binary);
  std::ostringstream text;
  // A file that is absent or empty gives an empty string.
  text << file.rdbuf();
  return text.str();
}

void DialogProgram::protectWith(const char* password, const std::string& extra) {
  // `extra` continues the [ScreenSaver] section unless it starts with a section line of its own.
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n[ScreenSaver]\nPassword=" + Encoded(password) +
           "\n" + extra);
}
