/*
 * Runs the whole program on a headless host and keeps what the tests check afterwards. Both ways
 * of running pass platform::runProgram a copy of kProgram whose entry is CheckedEntry. That calls
 * the real entry or the test's own body, then counts the live objects. Being a plain function, it
 * finds its test through gRunningTest, which is set just before a run and cleared after it. SetUp
 * prepares fresh records, a private configuration folder and a patterned desktop, and records a
 * frame whenever the host sleeps.
 */
#include "saver_program.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"
#include "platform/startup/program_entry.h"
#include "platform/user/user.h"
#include "program_state.h"
#include "render/frame_clock.h"
#include "common/saver_texts.h"
#include "shell/saver_window.h"
#include "common/shell_state.h"
#include "core/scene.h"

namespace {

// Null outside a run; a single pointer serves the process, so runs must follow one another.
SaverProgram* gRunningTest = nullptr;

}  // namespace

// Red follows x and green follows y, each repeating after 160 pixels: x = 161 gives red 0x31. The
// largest value is 0x30 + 159 = 0xCF, so neither spills into the next channel. Coordinates must
// not be negative.
std::uint32_t DesktopPixel(int x, int y) {
  return std::uint32_t(0x30 + x % 160) << 16 | std::uint32_t(0x30 + y % 160) << 8 | 0x90;
}

namespace events {

host::Event Key(WORD virtualKey, bool alt) {
  return host::Event{.type = host::EventType::kKeyDown, .virtualKey = virtualKey, .altDown = alt};
}

host::Event Move(int x, int y) {
  return host::Event{.type = host::EventType::kMouseMove, .x = x, .y = y};
}

host::Event Button(host::MouseButton button, int x, int y) {
  return host::Event{.type = host::EventType::kButtonDown, .button = button, .x = x, .y = y};
}

host::Event Of(host::EventType type) { return host::Event{.type = type}; }

}  // namespace events

INT CheckedEntry(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int showState) {
  SaverProgram& test = *gRunningTest;
  const INT exitCode = test.body_ ? INT(test.body_(instance, previous))
                                  : kProgram.entry(instance, previous, arguments, showState);
  // Counted as soon as the entry returns, before runProgram itself finishes.
  test.liveAtExit = LiveObjects{gdi::liveObjects(), kernel::liveObjects(), user::liveObjects()};
  return exitCode;
}

void SaverProgram::SetUp() {
  ResetProgramState();
  folder = std::filesystem::temp_directory_path() /
           ("kavrin-program-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The test's own control.ini, so parallel tests never meet.
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);

  Surface desktop(kScreenWidth, kScreenHeight, PixelFormat::kXrgb32);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) desktop.setPixel(x, y, DesktopPixel(x, y));
  }
  host.setDesktop(desktop);
  host.onSleep = [this](host::HeadlessHost& h) {
    frames.push_back(FrameRecord{h.milliseconds(), gFrameClock.resourcesLoaded,
                                 gFrameClock.actorsPlaced, gActors,
                                 kernel::liveObjects().lockedResources, h.textInput()});
  };
}

void SaverProgram::TearDown() {
  ResetProgramState();
  std::filesystem::remove_all(folder);
}

void SaverProgram::writeIni(const std::string& text) {
  std::filesystem::create_directories(folder / "kavrin");
  // Replaces any earlier text; the temporary stream closes at the end of the statement, so the
  // file is complete before a run reads it.
  std::ofstream(folder / "kavrin" / "control.ini", std::ios::binary) << text;
}

int SaverProgram::run(std::string_view arguments, host::Host* on) {
  gRunningTest = this;
  body_ = nullptr;
  platform::ProgramDescription checked = kProgram;
  checked.entry = CheckedEntry;
  // Tests reset the records themselves and read them after the run, so the description carries no
  // reset of its own.
  checked.resetRecords = nullptr;
  const int exitCode = platform::runProgram(on != nullptr ? *on : host, checked, arguments);
  gRunningTest = nullptr;
  return exitCode;
}

int SaverProgram::runInside(std::function<int(HINSTANCE, HINSTANCE)> body) {
  gRunningTest = this;
  body_ = std::move(body);
  platform::ProgramDescription checked = kProgram;
  checked.entry = CheckedEntry;
  checked.resetRecords = nullptr;
  const int exitCode = platform::runProgram(host, checked, "");
  body_ = nullptr;
  gRunningTest = nullptr;
  return exitCode;
}

// Replaces the handler from SetUp and leaves the other fields of each record at their defaults.
// Call it again after assigning a new host.
void SaverProgram::recordFrameTimesOnly() {
  host.onSleep = [this](host::HeadlessHost& h) {
    FrameRecord record;
    record.time = h.milliseconds();
    frames.push_back(record);
  };
}

void SaverProgram::expectNothingLive(bool saverClassRegistered) const {
  EXPECT_EQ(liveAtExit.gdi, gdi::LiveObjects{});
  EXPECT_EQ(liveAtExit.kernel, kernel::LiveObjects{});
  const user::LiveObjects expected{.classes = saverClassRegistered ? 1u : 0u};
  EXPECT_EQ(liveAtExit.user, expected);
}

// Fills the records that would otherwise be unset here before it creates the window; returns a
// null handle if creation fails.
HWND OpenSaverWindow(HINSTANCE instance) {
  gShell.appInstance = instance;
  LoadString(instance, kStrPrivateSectionName, gTexts.privateSectionName,
             sizeof gTexts.privateSectionName);
  return CreateSaverWindow(instance, nullptr) ? gShell.saverWindow : HWND();
}

// Goes row by row from the top, so pixel (x, y) is at index y * client.right + x.
std::vector<COLORREF> WindowPixels(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(window, dc);
  return pixels;
}
