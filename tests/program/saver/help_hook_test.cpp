// The F1 hook in the program's modal loops: F1 in a dialog becomes the help message posted to
// the dialog and is swallowed; other contexts keep the key; anything else goes down the chain.
#include <optional>
#include <vector>

#include "common/shell_state.h"
#include "platform/far_pointer.h"
#include "platform/user/user.h"
#include "saver_program.h"
#include "shell/help_hook.h"

namespace {

using HelpHook = SaverProgram;

// The hook installed before the program's, which the program's hands messages on to.
int gPassedOn = 0;
// Counts the messages handed down the chain. Its zero is also the result expected in the cases
// that are passed on.
LRESULT EarlierHook(INT, WPARAM, LPARAM) {
  ++gPassedOn;
  return 0;
}

// The values index the windows array in the test. As a source kNone is a null window handle; as a
// destination it means that no help message is posted.
enum class Target { kNone, kDialog, kControl, kInner };

// A message as the filter sees it, and three outcomes checked apart: the returned value, where
// help is posted, and whether the earlier hook is reached.
struct HookCase {
  const char* name;
  INT code;
  UINT message;
  WPARAM key;
  Target from;
  LRESULT result;
  Target postedTo;
  bool passedOn;
};

// Result 1 means the key is swallowed. The message box case differs from the other zero results:
// F1 is neither swallowed nor passed on, so the program's hook answers 0 itself. In the inner
// control case the post must climb two parents to reach the dialog.
TEST_F(HelpHook, TurnsF1InADialogIntoTheHelpMessage) {
  const std::vector<HookCase> cases = {
      {"F1 on a control", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, Target::kControl, 1, Target::kDialog,
       false},
      {"F1 on a control inside a control", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, Target::kInner, 1,
       Target::kDialog, false},
      {"F1 on the dialog itself", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1, Target::kDialog, 1,
       Target::kDialog, false},
      {"F1 in a message box", MSGF_MESSAGEBOX, WM_KEYDOWN, VK_F1, Target::kControl, 0,
       Target::kNone, false},
      {"another key", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F4, Target::kControl, 0, Target::kNone, true},
      {"F1 released", MSGF_DIALOGBOX, WM_KEYUP, VK_F1, Target::kControl, 0, Target::kNone, true},
      {"F1 with no focus window goes to the active dialog", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F1,
       Target::kNone, 1, Target::kDialog, false},
      {"a negative code", -1, WM_KEYDOWN, VK_F1, Target::kControl, 0, Target::kNone, true},
  };
  static const char kClass[] = "HookTestWindow";
  for (const HookCase& c : cases) {
    SCOPED_TRACE(c.name);
    gPassedOn = 0;
    LRESULT result = -1;
    // Stays empty when nothing is posted, which keeps that apart from a message posted to a null
    // window.
    std::optional<HWND> postedTo;
    // Declared outside the lambda because the handle values are compared after the windows have
    // been destroyed.
    HWND windows[4];
    runInside([&](HINSTANCE instance, HINSTANCE) {
      WNDCLASS windowClass;
      windowClass.lpfnWndProc = DefWindowProc;
      windowClass.hInstance = instance;
      windowClass.lpszClassName = kClass;
      RegisterClass(&windowClass);
      windows[int(Target::kNone)] = HWND();
      windows[int(Target::kDialog)] = CreateWindowEx(0, kClass, "", WS_POPUP | WS_VISIBLE, 10, 10,
                                                     200, 100, nullptr, nullptr, instance, nullptr);
      windows[int(Target::kControl)] =
          CreateWindowEx(0, kClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 50,
                         windows[int(Target::kDialog)], HMENU(WORD(101)), instance, nullptr);
      windows[int(Target::kInner)] =
          CreateWindowEx(0, kClass, "", WS_CHILD | WS_VISIBLE, 1, 1, 20, 20,
                         windows[int(Target::kControl)], HMENU(WORD(102)), instance, nullptr);

      // The hook posts whatever number is stored here, so it is set before any message is
      // filtered. Registered messages lie between 0xC000 and 0xFFFF and so fit a WORD.
      gShell.helpMessage = WORD(RegisterWindowMessage("ScreenSaver.KAVRIN"));
      SetWindowsHook(WH_MSGFILTER, EarlierHook);
      // The hook installed last is called first. SetWindowsHook returns the one before it, and
      // keeping that in nextHook is what lets the program's hook reach EarlierHook.
      gShell.nextHook = SetWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);

      MSG message{windows[int(c.from)], c.message, c.key, 0, 0, {}};
      // The negative code goes straight to the hook function, with the message's address as a far
      // pointer in the last argument; the other codes go through the installed chain.
      result = c.code < 0 ? HELPMESSAGEFILTERHOOKFUNCTION(c.code, 0, platform::toFarPointer(&message))
                          : LRESULT(CallMsgFilter(&message, c.code));
      MSG posted;
      // Equal lower and upper bounds take only the help message from the queue, whichever window
      // it was posted to.
      if (PeekMessage(&posted, nullptr, gShell.helpMessage, gShell.helpMessage, PM_REMOVE)) {
        postedTo = posted.hwnd;
        EXPECT_EQ(posted.wParam, 0);
        EXPECT_EQ(posted.lParam, 0);
      }
      UnhookWindowsHook(WH_MSGFILTER, HELPMESSAGEFILTERHOOKFUNCTION);
      UnhookWindowsHook(WH_MSGFILTER, EarlierHook);
      // Destroying the dialog also destroys the control and the inner window below it. The class
      // can be unregistered only after its windows are gone.
      DestroyWindow(windows[int(Target::kDialog)]);
      UnregisterClass(kClass, instance);
      return 0;
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(postedTo.has_value(), c.postedTo != Target::kNone);
    // Guards the dereference when nothing was posted; the expectation above has already reported a
    // mismatch.
    if (postedTo && c.postedTo != Target::kNone) {
      EXPECT_TRUE(*postedTo == windows[int(c.postedTo)]);
    }
    EXPECT_EQ(gPassedOn, c.passedOn ? 1 : 0);
  }
}

}  // namespace
