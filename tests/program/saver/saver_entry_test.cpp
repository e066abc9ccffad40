// The entry routine: the mode table, a second copy, a saver window that cannot get its timer,
// and what a run sets up and undoes (input method, hook, cover, the window itself).
#include <cstring>
#include <vector>

#include "common/procedure_cast.h"
#include "common/shell_state.h"
#include "platform/startup/program_entry.h"
#include "platform/user/user.h"
#include "program_state.h"
#include "render/frame_clock.h"
#include "render/render_state.h"
#include "saver_program.h"
#include "shell/configuration_dialog.h"
#include "shell/help_hook.h"
#include "shell/saver_entry.h"
#include "shell/saver_window_proc.h"

namespace {

using SaverEntryTest = SaverProgram;

// One command line with the mode that ChooseSaverMode should read from it and the exit code that
// the whole program should then return.
struct ModeCase {
  const char* arguments;
  SaverMode mode;
  int exitCode;
};

// Each text is checked twice: once on ChooseSaverMode alone, then by running the program with it.
// A mode needs exactly one letter, in either case, with at most one "/" or "-" before it. Anything
// longer falls back to kConfigure, so "/c 1234" is not kConfigureOwned, and a single blank before
// or after "/s" is enough to lose the saver.
TEST_F(SaverEntryTest, TheArgumentTextChoosesTheModeAndTheExitCode) {
  const std::vector<ModeCase> cases = {
      {"/s", SaverMode::kRun, 0},           {"-s", SaverMode::kRun, 0},
      {"s", SaverMode::kRun, 0},            {"/S", SaverMode::kRun, 0},
      {"-S", SaverMode::kRun, 0},           {"S", SaverMode::kRun, 0},
      {"/c", SaverMode::kConfigureOwned, 1}, {"-C", SaverMode::kConfigureOwned, 1},
      {"c", SaverMode::kConfigureOwned, 1}, {"/C", SaverMode::kConfigureOwned, 1},
      {"", SaverMode::kConfigure, 1},       {"/p", SaverMode::kConfigure, 1},
      {"/c 1234", SaverMode::kConfigure, 1}, {" /s", SaverMode::kConfigure, 1},
      {"/s ", SaverMode::kConfigure, 1},    {"/sc", SaverMode::kConfigure, 1},
      {"--s", SaverMode::kConfigure, 1},    {"x", SaverMode::kConfigure, 1},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.arguments + "\"");
    EXPECT_EQ(ChooseSaverMode(c.arguments), c.mode);
    // Every case gets fresh records, an empty frame list and a new host with its clock at zero.
    // The recorder is put in after the host is replaced, because onSleep belongs to the host and
    // the old handler goes with it.
    ResetProgramState();
    frames.clear();
    host = host::HeadlessHost(kScreenWidth, kScreenHeight);
    recordFrameTimesOnly();
    // Neither the saver nor the dialog ends without input, so this event is what stops the run in
    // each mode.
    host.schedule(500, events::Of(host::EventType::kTerminate));
    EXPECT_EQ(run(c.arguments), c.exitCode);
    const bool ran = c.mode == SaverMode::kRun;
    EXPECT_EQ(!frames.empty(), ran) << "frames of the saver";
    EXPECT_EQ(bool(gShell.saverWindow), ran);
    // The saver and the configuration dialog both wait for input until the end comes.
    EXPECT_EQ(host.pendingEvents(), 0u);
    // A saver run leaves its window class registered at exit, while a configuring run registers
    // none.
    expectNothingLive(ran);
  }
}

TEST_F(SaverEntryTest, ASecondCopyRunsNoSaverAndExitsAtOnce) {
  // The host plays the first copy, covering its screen.
  host.setCoveringCopy(kProgram.instanceName);
  // Ends the run if the second copy should wrongly start a saver; the clock still at 0 below shows
  // that this event was not needed.
  host.schedule(500, events::Of(host::EventType::kTerminate));
  EXPECT_EQ(run("/s"), 0);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(host.milliseconds(), 0u) << "it never waited";
  EXPECT_FALSE(gShell.saverWindow);
  expectNothingLive(false);  // not even the class is registered

  // The host is kept, so the first copy still covers the screen and the unused event at 500 ms is
  // there to end the dialog.
  ResetProgramState();
  EXPECT_EQ(run("/c"), 1) << "a second copy still configures";
}

// The body stands in for the program's entry: it uses up the timers first and then calls
// SaverEntry itself, so the saver meets a system that has none left.
TEST_F(SaverEntryTest, WithoutAFreeTimerTheSaverWindowIsRefusedAndTheRunExitsZero) {
  int timersTaken = 0;
  FrameClock clockAfter;
  // These start as the opposite of what is expected, so a body that did not get this far fails the
  // checks.
  bool backBufferMade = true, textInputAfter = false, windowMade = true;
  static const char kFillerClass[] = "TimerFiller";
  const int exitCode = runInside([&](HINSTANCE instance, HINSTANCE previous) {
    WNDCLASS filler;
    filler.lpfnWndProc = DefWindowProc;
    filler.hInstance = instance;
    filler.lpszClassName = kFillerClass;
    RegisterClass(&filler);
    // The timers hang on this window under ids 1, 2, 3 and so on, because setting an id again
    // would replace that timer instead of taking another.
    HWND window = CreateWindowEx(0, kFillerClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 instance, nullptr);
    while (SetTimer(window, UINT(1 + timersTaken), 1000, nullptr) != 0) ++timersTaken;

    char arguments[] = "/s";
    const int code = SaverEntry(instance, previous, arguments, SW_SHOWNORMAL);
    // The state is copied as SaverEntry left it, before the filler window is cleaned up.
    clockAfter = gFrameClock;
    backBufferMade = bool(gRender.backBufferDc);
    textInputAfter = host.textInput();
    windowMade = bool(gShell.saverWindow);

    // Destroying the window also frees its timers. It has to come before UnregisterClass, which
    // fails while a window of the class exists, and before the live objects are counted when this
    // body returns.
    DestroyWindow(window);
    UnregisterClass(kFillerClass, instance);
    return code;
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_GT(timersTaken, 0);
  EXPECT_EQ(clockAfter, FrameClock{});
  EXPECT_FALSE(backBufferMade);
  EXPECT_FALSE(windowMade);
  EXPECT_TRUE(textInputAfter) << "the base procedure never saw WM_CREATE";
  EXPECT_TRUE(frames.empty());
  // The window was refused, but its class had been registered by then and stays so.
  expectNothingLive(true);
}

TEST_F(SaverEntryTest, ARunCoversTheScreenWithTheInputMethodOffAndUndoesItAll) {
  struct During {
    bool textInput = true;
    bool covered = false;
    std::size_t hooks = 0;
    UINT helpMessage = 0;
    LONG style = 0;
    LONG exStyle = 0;
    RECT rect;
    bool active = false;
    std::string coveringName;
  } during;
  // This replaces the frame recorder from SetUp. The snapshot is retaken at each sleep until one
  // finds helpMessage set; from then on the first complete picture is kept.
  host.onSleep = [&](host::HeadlessHost& h) {
    if (during.helpMessage != 0) return;
    during = During{h.textInput(), h.covered(), user::liveObjects().hooks, gShell.helpMessage,
                    GetWindowLong(gShell.saverWindow, GWL_STYLE),
                    GetWindowLong(gShell.saverWindow, GWL_EXSTYLE), {},
                    GetActiveWindow() == gShell.saverWindow, h.coveringName()};
    GetWindowRect(gShell.saverWindow, &during.rect);
  };
  host.schedule(400, events::Key(VK_SPACE));
  EXPECT_EQ(run("/s"), 0);

  EXPECT_FALSE(during.textInput);
  EXPECT_TRUE(during.covered);
  EXPECT_EQ(during.hooks, 1u) << "the F1 hook";
  // RegisterWindowMessage hands out numbers from 0xC000 up, so a smaller value would mean that the
  // registration failed.
  EXPECT_GE(during.helpMessage, 0xC000u);
  EXPECT_EQ(DWORD(during.style), WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(DWORD(during.exStyle) & WS_EX_TOPMOST, WS_EX_TOPMOST);
  EXPECT_EQ(during.rect, (RECT{0, 0, kScreenWidth, kScreenHeight}));
  EXPECT_TRUE(during.active);
  EXPECT_EQ(during.coveringName, kProgram.instanceName) << "what another copy is told";

  EXPECT_TRUE(host.textInput()) << "the input method is on again";
  EXPECT_FALSE(host.covered());
  expectNothingLive(true);
}

// The names are asked for in other spellings than the functions have, such as
// "ScreenSaverConfigureDialog" for SCREENSAVERCONFIGUREDIALOG, so the lookup must ignore case. It
// runs inside the program because it needs a live module instance.
TEST_F(SaverEntryTest, TheModuleIsAScreenSaverThatExportsItsCallbacks) {
  std::string description;
  FARPROC windowProc = nullptr, configureProc = nullptr, hookProc = nullptr, unknown = nullptr;
  bool named = false;
  runInside([&](HINSTANCE instance, HINSTANCE) {
    named = GetModuleHandle("saverkavrin") == instance;
    description = kernel::findModule(instance)->description.description;
    windowProc = GetProcAddress(instance, "SCREENSAVERPROC");
    configureProc = GetProcAddress(instance, "ScreenSaverConfigureDialog");
    hookProc = GetProcAddress(instance, "HELPMESSAGEFILTERHOOKFUNCTION");
    unknown = GetProcAddress(instance, "DLGNOSUCHPROC");
    return 0;
  });
  EXPECT_TRUE(named);
  EXPECT_EQ(description, "SCRNSAVE : KAVRIN");
  EXPECT_EQ(windowProc, ProcedureCast<FARPROC>(SCREENSAVERPROC));
  EXPECT_EQ(configureProc, ProcedureCast<FARPROC>(SCREENSAVERCONFIGUREDIALOG));
  EXPECT_EQ(hookProc, ProcedureCast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION));
  EXPECT_EQ(unknown, nullptr);
}

}  // namespace
