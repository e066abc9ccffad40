// The whole program on a 640 by 480 headless host with a user scripted in front of its dialogs
// (DialogDriver): the saver with its password prompt, the configuration dialog with the
// change-password dialog, and what control.ini holds afterwards.
#pragma once

#include <memory>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "dialog_driver.h"
#include "saver_program.h"

// The dialogs as the user sees them: the active window and its controls.
namespace screen_view {
HWND Active();
// The active window when it has a control of that id, else null.
HWND ActiveWith(int controlId);
HWND Control(HWND dialog, int id);
// The window that owns a top-level window, or null.
HWND Owner(HWND window);
std::string Caption(HWND window);
// Every text of the window's static controls, joined by newlines (a message box's message).
std::string StaticTexts(HWND window);
bool Enabled(HWND dialog, int id);
bool Checked(HWND dialog, int id);
}  // namespace screen_view

class DialogProgram : public SaverProgram {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  // No flow takes this long; the run is ended here if the program did not end itself.
  static constexpr DWORD kGiveUpTime = 120000;

  void SetUp() override;
  void TearDown() override;
  // A new host, driver and program state for the next run of a table of cases.
  void freshRun();

  // Runs the program with the script; checks that every step ran.
  int runScript(std::string_view arguments);
  std::string iniText() const;
  // Protection on and the stored password, as the encoding stores the given text.
  void protectWith(const char* password, const std::string& extra = "");

  // Saver mode: waits for the animation to run, then presses a key on the saver.
  void askToEnd(const std::string& name);
  // Saver mode: the password typed into the prompt that is up, and Enter.
  void answerPrompt(const std::string& name, std::string typed);
  // Saver mode: waits until the saver has drawn `frames` more frames with no dialog up, then
  // ends the run as a termination signal would.
  void runOnThenStop(const std::string& name, std::size_t frames = 20);

  // A frame the saver drew, and what was up over it.
  struct Frame {
    DWORD time = 0;
    bool promptUp = false;
    bool messageUp = false;
  };
  std::size_t framesWhere(bool promptUp, bool messageUp) const;

  host::HeadlessHost& screen() { return *screen_; }
  DialogDriver& driver() { return *driver_; }
  std::vector<Frame> drawn;
  int promptsOpened = 0;

 private:
  rlimit coreLimit_{};
  HWND lastPrompt_;
  std::unique_ptr<host::HeadlessHost> screen_;
  std::unique_ptr<DialogDriver> driver_;
};

// The password prompt when it is the active window, else null.
HWND PromptUp();
// The invalid-password dialog when it is up over a prompt, else null.
HWND InvalidPasswordUp();
// The configuration dialog when it is the active window, else null.
HWND ConfigurationUp();
// The change-password dialog when it is the active window, else null.
HWND ChangePasswordUp();
// The active window when `owner` owns it (a message box over a dialog), else null.
HWND MessageBoxOver(HWND owner);

// The encoded form of a typed password, as control.ini holds it.
std::string Encoded(const char* typed);
