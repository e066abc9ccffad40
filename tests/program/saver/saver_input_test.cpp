// The saver window's default behaviour: which input asks to end the saver, the cursor nudge,
// the swallowed system commands, activation, and what a refused end leaves; first message by
// message on the saver window, then as scripted input to the whole program.
#include <optional>
#include <vector>

#include "platform/user/user.h"
#include "saver_program.h"
#include "shell/saver_base_proc.h"
#include "common/shell_state.h"
#include "program_state.h"

namespace {

using SaverInput = SaverProgram;

// One message for the saver window, sent after the cursor has been put at the given place.
struct Step {
  int x = 0;
  int y = 0;  // where the cursor is when the message arrives
  UINT message = 0;
  WPARAM wParam = 0;
};

// A list of messages and the state they should leave. The defaults describe input that changes
// nothing: no close queued, no point recorded, the window still there. The methods below each
// change one expectation or starting condition and return the case itself, so that they can be
// chained in the table.
struct InputCase {
  const char* name = "";
  std::vector<Step> steps;
  bool closeQueued = false;  // the gate allowed the end and WM_CLOSE is on its way
  std::int16_t pointRecorded = 0;
  // Compared only when pointRecorded is 1.
  POINT recordedPoint;
  bool protectedSaver = false;  // the gate asks, and the prompt is cancelled
  std::int16_t endCheckBefore = 0;
  std::optional<std::int16_t> endCheckAfter;  // by default 1 exactly when closeQueued
  // An empty optional here or below means that the case does not check that value.
  std::optional<LRESULT> lastResult;
  std::optional<POINT> cursorAfter;
  bool windowGone = false;
  std::optional<bool> cursorVisible;

  InputCase& ends() {
    closeQueued = true;
    return *this;
  }
  InputCase& records(std::int16_t x, std::int16_t y) {
    pointRecorded = 1;
    recordedPoint = POINT{x, y};
    return *this;
  }
  // Leaves closeQueued false: the trigger opens the gate, but the cancelled prompt keeps the saver
  // running.
  InputCase& refused() {
    protectedSaver = true;
    return *this;
  }
  // The flag is already set when the first message arrives and must still be set at the end. The
  // expected value is given outright because the default would be 0 for a case without a queued
  // close.
  InputCase& whileAGateRuns() {
    endCheckBefore = 1;
    endCheckAfter = 1;
    return *this;
  }
  InputCase& returns(LRESULT result) {
    lastResult = result;
    return *this;
  }
  InputCase& leavesCursorAt(std::int16_t x, std::int16_t y) {
    cursorAfter = POINT{x, y};
    return *this;
  }
  // The window is destroyed while the message is handled, so no WM_CLOSE is left in the queue and
  // closeQueued stays false.
  InputCase& closesTheWindow() {
    windowGone = true;
    return *this;
  }
  InputCase& hidesThePointer() {
    cursorVisible = false;
    return *this;
  }
};

InputCase Case(const char* name, std::vector<Step> steps) {
  InputCase c;
  c.name = name;
  c.steps = std::move(steps);
  return c;
}

constexpr std::int16_t kRight = kScreenWidth - 1;
constexpr std::int16_t kBottom = kScreenHeight - 1;

Step Move(int x, int y) { return {x, y, WM_MOUSEMOVE, 0}; }
Step At(int x, int y, UINT message, WPARAM wParam = 0) { return {x, y, message, wParam}; }

// A move ends the saver when its distances in x and y from the first recorded point add up to more
// than 3. From (100, 100), (102, 101) gives 2 + 1 = 3 and stays, while (102, 102) gives 4 and
// ends. (103, 101) also gives 4, although it is just one pixel from the move before it.
// Deactivations are measured by the same sum, so (101, 102) stays and (104, 100) ends.
const std::vector<InputCase>& InputCases() {
  static const std::vector<InputCase> cases = {
      Case("first move only records", {Move(100, 100)}).records(100, 100),
      Case("3 pixels in x stay", {Move(100, 100), Move(103, 100)}).records(100, 100),
      Case("2 in x and 1 in y stay", {Move(100, 100), Move(102, 101)}).records(100, 100),
      Case("2 in x and 2 in y end", {Move(100, 100), Move(102, 102)}).records(100, 100).ends(),
      Case("a move back counts its size", {Move(100, 100), Move(98, 98)}).records(100, 100).ends(),
      Case("small moves add up from the first point",
           {Move(100, 100), Move(101, 100), Move(102, 101), Move(103, 101)})
          .records(100, 100)
          .ends(),
      Case("a key ends", {At(5, 5, WM_KEYDOWN, 'A')}).ends(),
      Case("an Alt key ends", {At(5, 5, WM_SYSKEYDOWN, 'X')}).ends(),
      Case("a left button in the middle nudges right and up", {At(100, 100, WM_LBUTTONDOWN)})
          .ends()
          .leavesCursorAt(101, 99),
      Case("a right button ends", {At(100, 100, WM_RBUTTONDOWN)}).ends().leavesCursorAt(101, 99),
      Case("a middle button ends", {At(100, 100, WM_MBUTTONDOWN)}).ends().leavesCursorAt(101, 99),
      Case("a button on the bottom-right pixel nudges left and up",
           {At(kRight, kBottom, WM_LBUTTONDOWN)})
          .ends()
          .leavesCursorAt(kRight - 1, kBottom - 1),
      // Only a cursor stuck in both coordinates goes left; the screen clamps the first move.
      Case("a button on the right edge nudges right and up", {At(kRight, 100, WM_LBUTTONDOWN)})
          .ends()
          .leavesCursorAt(kRight, 99),
      Case("a button on the bottom edge nudges right and up", {At(100, kBottom, WM_LBUTTONDOWN)})
          .ends()
          .leavesCursorAt(101, kBottom - 1),
      Case("SC_SCREENSAVE is swallowed", {At(5, 5, WM_SYSCOMMAND, SC_SCREENSAVE)}).returns(0),
      Case("SC_CLOSE is swallowed", {At(5, 5, WM_SYSCOMMAND, SC_CLOSE)}).returns(0),
      Case("SC_CLOSE with low bits set is passed on and closes",
           {At(5, 5, WM_SYSCOMMAND, SC_CLOSE | 3)})
          .closesTheWindow(),
      Case("losing the frame's activation is refused", {At(5, 5, WM_NCACTIVATE, 0)}).returns(0),
      Case("gaining it is passed on", {At(5, 5, WM_NCACTIVATE, 1)}).returns(1),
      Case("while a gate runs, losing it is passed on", {At(5, 5, WM_NCACTIVATE, 0)})
          .whileAGateRuns()
          .returns(1),
      Case("a first deactivation only records", {At(100, 100, WM_ACTIVATE, 0)}).records(100, 100),
      Case("a later deactivation within 3 pixels stays",
           {At(100, 100, WM_ACTIVATE, 0), At(101, 102, WM_ACTIVATE, 0)})
          .records(100, 100),
      Case("a later deactivation beyond them ends",
           {At(100, 100, WM_ACTIVATEAPP, 0), At(104, 100, WM_ACTIVATEAPP, 0)})
          .records(100, 100)
          .ends(),
      Case("a deactivation away from the first move ends",
           {Move(100, 100), At(100, 104, WM_ACTIVATE, 0)})
          .records(100, 100)
          .ends(),
      Case("an activation does nothing", {At(100, 100, WM_ACTIVATE, WA_ACTIVE)}),
      Case("a trigger while a gate runs opens no second gate", {At(5, 5, WM_KEYDOWN, 'A')})
          .whileAGateRuns()
          .returns(0),
      Case("WM_SETCURSOR hides the pointer", {At(5, 5, WM_SETCURSOR)}).hidesThePointer(),
      Case("a refused move forgets its point", {Move(100, 100), Move(110, 100)}).refused(),
      Case("after a refused move the next move only records",
           {Move(100, 100), Move(110, 100), Move(200, 150)})
          .refused()
          .records(200, 150),
      Case("a refused key keeps the point", {Move(100, 100), At(100, 100, WM_KEYDOWN, 'A')})
          .refused()
          .records(100, 100),
      Case("a refused deactivation keeps the point", {Move(100, 100), At(110, 100, WM_ACTIVATE, 0)})
          .refused()
          .records(100, 100),
      Case("after a refused key a move beyond asks again",
           {Move(100, 100), At(100, 100, WM_KEYDOWN, 'A'), Move(110, 100)})
          .refused(),
  };
  return cases;
}

// Each case opens a real saver window inside the program, sends its messages straight to it and
// copies the resulting state out, so that the checks can run after the program has ended.
TEST_F(SaverInput, MessagesFollowTheSaversInputRules) {
  for (const InputCase& c : InputCases()) {
    SCOPED_TRACE(c.name);
    ResetProgramRecords();
    // The file is written for unprotected cases too, so that a protected case cannot pass its
    // setting on to the next one.
    writeIni(c.protectedSaver ? "[ScreenSaver.KAVRIN]\nPWProtected=1\n" : "");
    // A protected saver's gate asks for the password, and the user cancels each prompt: one
    // Escape for each of the (at most two) prompts of a case, far enough apart that the first
    // prompt takes only the first.
    host = host::HeadlessHost(kScreenWidth, kScreenHeight);
    if (c.protectedSaver) {
      host.schedule(100, events::Key(VK_ESCAPE));
      host.schedule(5000, events::Key(VK_ESCAPE));
    }
    bool closeQueued = false, windowGone = false, cursorVisible = true;
    // A value that no case expects, so it cannot pass for the result of a message.
    LRESULT lastResult = -7;
    POINT cursor;
    SaverInputState input;
    runInside([&](HINSTANCE instance, HINSTANCE) {
      HWND window = OpenSaverWindow(instance);
      // Set after the window is open, so that the first step meets exactly the value the case asks
      // for.
      gSaverInput.endCheckActive = c.endCheckBefore;
      for (const Step& step : c.steps) {
        // The cursor and the message's lParam carry the same point, so the outcome does not depend
        // on which of the two the window procedure reads.
        SetCursorPos(step.x, step.y);
        lastResult = SendMessage(window, step.message, step.wParam,
                                 MAKELPARAM(WORD(step.x), WORD(step.y)));
      }
      GetCursorPos(&cursor);
      cursorVisible = host.cursorVisible();
      // Copied before the window is destroyed below, since the messages of that destruction are
      // not part of the case.
      input = gSaverInput;
      MSG message;
      // The quit message of a destroyed window comes whatever the range asked for.
      closeQueued = PeekMessage(&message, window, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != 0 &&
                    message.message == WM_CLOSE;
      windowGone = !IsWindow(window);
      // A case that closes the window has already destroyed it; in the others it must go before
      // the body returns.
      if (!windowGone) DestroyWindow(window);
      return 0;
    });
    EXPECT_EQ(closeQueued, c.closeQueued);
    // Without a value of its own, a case expects the flag to follow the close: 1 after "a key
    // ends", where WM_CLOSE is still waiting, and 0 after a refused key, where the gate is over.
    EXPECT_EQ(input.endCheckActive, c.endCheckAfter.value_or(c.closeQueued ? 1 : 0));
    EXPECT_EQ(input.pointRecorded, c.pointRecorded);
    // A refused move clears pointRecorded, and what recordedPoint then holds does not matter.
    if (c.pointRecorded) {
      EXPECT_EQ(input.recordedPoint, c.recordedPoint);
    }
    if (c.lastResult) {
      EXPECT_EQ(lastResult, *c.lastResult);
    }
    if (c.cursorAfter) {
      EXPECT_EQ(cursor, *c.cursorAfter);
    }
    EXPECT_EQ(windowGone, c.windowGone);
    if (c.cursorVisible) {
      EXPECT_EQ(cursorVisible, *c.cursorVisible);
    }
  }
}

// An input event and the host time in milliseconds at which it arrives.
struct Scripted {
  DWORD time;
  host::Event event;
};

// endsEarly means that the script itself stops the saver, before the closing event that the test
// adds at 1200 ms.
struct ScriptCase {
  const char* name;
  std::vector<Scripted> script;
  bool endsEarly;
  std::optional<POINT> cursorAfter;
};

// The same rules as above, but the input now comes from the host and passes through the program's
// own message loop instead of being sent to the window.
TEST_F(SaverInput, ScriptedInputEndsTheWholeProgramOnlyAsTheRulesSay) {
  using host::EventType;
  using host::MouseButton;
  const std::vector<ScriptCase> cases = {
      {"a 3-pixel jitter keeps it running",
       {{400, events::Move(100, 100)}, {500, events::Move(103, 100)}}, false, std::nullopt},
      {"a 4-pixel move ends it", {{400, events::Move(100, 100)}, {500, events::Move(102, 102)}},
       true, std::nullopt},
      {"a key ends it", {{400, events::Key(VK_SPACE)}}, true, std::nullopt},
      {"an Alt key ends it", {{400, events::Key('X', true)}}, true, std::nullopt},
      {"a click ends it and leaves the cursor nudged",
       {{400, events::Button(MouseButton::kLeft, 100, 100)}}, true, POINT{101, 99}},
      {"a click on the bottom-right pixel",
       {{400, events::Button(MouseButton::kRight, kRight, kBottom)}}, true,
       POINT{kRight - 1, kBottom - 1}},
      {"losing the focus is refused", {{400, events::Of(EventType::kFocusLost)}}, false,
       std::nullopt},
      {"the wheel, turned either way, keeps it running",
       {{400, events::Move(100, 100)},
        {500, host::Event{.type = EventType::kWheel, .wheelSteps = -1}},
        {600, host::Event{.type = EventType::kWheel, .wheelSteps = 3}}},
       false, POINT{100, 100}},
      {"a window manager's close request is swallowed",
       {{400, events::Of(EventType::kCloseRequested)}}, false, std::nullopt},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without fresh records and a new host, the recorded point, the clock or leftover events of
    // one script would reach into the next.
    ResetProgramState();
    host = host::HeadlessHost(kScreenWidth, kScreenHeight);
    for (const Scripted& s : c.script) host.schedule(s.time, s.event);
    // Ends every run that the input let go on.
    host.schedule(1200, events::Of(EventType::kTerminate));
    EXPECT_EQ(run("/s"), 0);
    // The exit code is 0 either way, so the queue tells how the run ended. A key at 400 ms stops
    // it with the event at 1200 ms still pending, which gives 1; a run that goes on uses that
    // event up, which gives 0.
    EXPECT_EQ(host.pendingEvents(), c.endsEarly ? 1u : 0u);
    if (c.cursorAfter) {
      EXPECT_EQ(host.cursorPosition(), *c.cursorAfter);
    }
    EXPECT_FALSE(host.covered()) << "the saver's window is gone";
    expectNothingLive(true);
  }
}

}  // namespace
