// MessageBox: its buttons by type, Enter and Escape, its own filter context for the hook, a
// box over a dialog over another window, and nothing left once it is gone.
#include "platform/user/live_objects.h"
#include "tests/unit/user/dialog_fixture.h"

namespace {

using user::DialogTemplateBuilder;

class MessageBoxTest : public DialogTest {};

TEST_F(MessageBoxTest, EnterChoosesTheFirstButtonAndEscapeCancelsWhereThereIsACancel) {
  struct Case {
    const char* name;
    UINT type;
    WORD key;
    int expected;
  };
  const Case cases[] = {
      {"OK with Enter", MB_OK, VK_RETURN, IDOK},
      {"OK with Escape", MB_OK | MB_ICONHAND, VK_ESCAPE, IDOK},
      {"OK and Cancel with Escape", MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
      {"Yes and No with Enter", MB_YESNO | MB_ICONQUESTION, VK_RETURN, IDYES},
      {"Yes and No with N", MB_YESNO, 'N', IDNO},
      // Escape means nothing without a Cancel: the host's end at the last answers 0.
      {"Yes and No with Escape", MB_YESNO, VK_ESCAPE, 0},
      // Close (key 0: the host's close request) is Escape's twin.
      {"OK with Close", MB_OK, 0, IDOK},
      {"OK and Cancel with Close", MB_OKCANCEL, 0, IDCANCEL},
      {"Yes and No with Close", MB_YESNO, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::resetLayer();
    // A fresh host: no event a case left unread reaches the next.
    host = host::HeadlessHost(64, 48);
    SetUp();
    if (c.key == 0) {
      host.schedule(100, host::Event{.type = host::EventType::kCloseRequested});
    } else {
      press(100, c.key, false, c.key == 'N');
    }
    host::Event end;
    end.type = host::EventType::kTerminate;
    host.schedule(400, end);
    EXPECT_EQ(MessageBox(nullptr, "Some text", "Caption", c.type), c.expected);
    EXPECT_EQ(user::liveObjects().windows, 0u);
  }
}

TEST_F(MessageBoxTest, ABoxOverADialogOverAWindowRunsItsOwnLoopWithItsOwnFilterContext) {
  LPCSTR name = add(DialogTemplateBuilder(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 50, "")
                        .control("Probe", 10, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 5, 40,
                                 12));
  HINSTANCE instance = module();
  HWND owner = create(RECT{0, 0, 64, 48});
  static std::vector<INT> codes;
  codes.clear();
  HOOKPROC hook = [](INT code, WPARAM, LPARAM lParam) -> LRESULT {
    if (platform::fromFarPointer<MSG>(lParam)->message == WM_KEYDOWN) codes.push_back(code);
    return 0;
  };
  SetWindowsHook(WH_MSGFILTER, hook);
  int boxResult = 0;
  BOOL dialogEnabledInBox = TRUE, ownerEnabledInBox = TRUE;
  int ticksInBox = 0;
  bool boxUp = false;
  HWND dialogSeen;
  handle = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
    if (message != WM_COMMAND) return FALSE;
    if (wParam == 10) {
      dialogSeen = dialog;
      SetTimer(owner, 1, 50, nullptr);
      boxUp = true;
      boxResult = MessageBox(dialog, "Over the dialog", "", MB_OKCANCEL | MB_ICONEXCLAMATION);
      boxUp = false;
      EXPECT_TRUE(IsWindowEnabled(dialog));
      return TRUE;
    }
    EndDialog(dialog, wParam);
    return TRUE;
  };
  answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (window == owner && message == WM_TIMER && boxUp) {
      ++ticksInBox;
      dialogEnabledInBox = IsWindowEnabled(dialogSeen);
      ownerEnabledInBox = IsWindowEnabled(owner);
    }
    return std::nullopt;
  };
  // Space on the probe (a push button) opens the box; Enter in the box; Escape in the dialog.
  dialogCodes[10] = kPushButton;
  press(100, VK_SPACE);
  press(300, VK_RETURN);
  press(500, VK_ESCAPE);
  EXPECT_EQ(DialogBox(instance, name, owner, dialogProc), IDCANCEL);
  UnhookWindowsHook(WH_MSGFILTER, hook);
  EXPECT_EQ(boxResult, IDOK);
  // The saver's animation goes on behind a box over its prompt.
  EXPECT_GE(ticksInBox, 2);
  EXPECT_FALSE(dialogEnabledInBox);
  EXPECT_FALSE(ownerEnabledInBox);
  EXPECT_EQ(codes, (std::vector<INT>{MSGF_DIALOGBOX, MSGF_MESSAGEBOX, MSGF_DIALOGBOX}));
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(user::liveObjects().windows, 1u);
}

}  // namespace
