// DialogBox from a template resource: the window and its controls in dialog units of the
// template's font, WM_INITDIALOG and the first focus, the modal loop (other windows' timers,
// the message-filter hook, the owner disabled, the host's end), EndDialog's value, and the
// keyboard interface: Tab order, Enter, Escape and mnemonics.
#include "platform/user/dialog_template.h"
#include "platform/user/live_objects.h"
#include "platform/user/window_tree.h"
#include "tests/unit/user/dialog_fixture.h"

namespace {

using user::DialogTemplateBuilder;

// WS_VISIBLE is left out so that each template decides on it: fourProbes adds it by default, while
// the broken template further down goes without.
constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kProbeChild = WS_CHILD | WS_VISIBLE;

// Four probes: 10 and 30 are tab stops, 20 is not, 40 is a disabled tab stop.
DialogTemplateBuilder fourProbes(DWORD style = kModal | WS_VISIBLE) {
  return DialogTemplateBuilder(style, 10, 10, 120, 60, "Probes")
      .font(8, "MS Sans Serif")
      .control("Probe", 10, "first", kProbeChild | WS_TABSTOP | WS_GROUP, 5, 5, 40, 12)
      .control("Probe", 20, "second", kProbeChild, 5, 20, 40, 12)
      .control("Probe", 30, "third", kProbeChild | WS_TABSTOP, 5, 35, 40, 12)
      .control("Probe", 40, "fourth", kProbeChild | WS_TABSTOP | WS_DISABLED, 60, 5, 40,
               12);
}

class DialogBoxTest : public DialogTest {
 protected:
  // The ids of the controls that received WM_SETFOCUS, in order.
  std::vector<int> focusOrder() const { return focusIds; }
};

// Everything is measured inside WM_INITDIALOG, because the dialog is already destroyed when
// DialogBoxParam returns. The lambda stores the measurements in locals, and the expectations are
// checked afterwards.
TEST_F(DialogBoxTest, ControlsAreMadeInDialogUnitsAndInitDialogGivesTheFirstTabStopTheFocus) {
  LPCSTR name = add(fourProbes());
  HINSTANCE instance = module();
  HWND dialogSeen;
  int first = 0;
  // mapped is control 30's template rectangle written as edges: 5 + 40 = 45 for the right and 35 +
  // 12 = 47 for the bottom.
  RECT control{}, mapped{5, 35, 45, 47}, client{}, inClient{};
  int baseX = 0, baseY = 0, characterHeight = 0;
  std::string text;
  bool controlsBeforeInit = false;
  handle = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> BOOL {
    if (message == WM_INITDIALOG) {
      dialogSeen = dialog;
      first = GetDlgCtrlID(HWND(wParam));
      inClient = user::clientRectOnScreen(dialog);
      // Control 40 is the last in the template, so finding it shows that the controls exist before
      // the message arrives. The dialog must still be hidden here although its template has
      // WS_VISIBLE.
      controlsBeforeInit = GetDlgItem(dialog, 40) && lParam == 77 && !IsWindowVisible(dialog);
      HDC dc = GetDC(dialog);
      // The metrics have to come from the dialog's own font, since dialog units are scaled by it.
      // The previous font goes back into the DC before the release.
      HFONT previous = SelectObject(dc, HFONT(SendMessage(dialog, WM_GETFONT, 0, 0)));
      TEXTMETRIC metrics;
      GetTextMetrics(dc, &metrics);
      baseX = metrics.tmAveCharWidth;
      baseY = metrics.tmHeight;
      characterHeight = metrics.tmHeight - metrics.tmInternalLeading;
      SelectObject(dc, previous);
      ReleaseDC(dialog, dc);
      GetWindowRect(GetDlgItem(dialog, 30), &control);
      MapDialogRect(dialog, &mapped);
      GetClientRect(dialog, &client);
      char buffer[32];
      GetDlgItemText(dialog, 20, buffer, sizeof buffer);
      text = buffer;
      // TRUE leaves the focus to the dialog manager, which gives it to the control named in
      // wParam; that is why focusOrder() must hold 10 alone.
      return TRUE;
    }
    // The dialog is shown after WM_INITDIALOG, so ending it here lets the first focus happen
    // without any scripted key.
    if (message == WM_SHOWWINDOW) EndDialog(dialog, 5);
    return FALSE;
  };
  EXPECT_EQ(DialogBoxParam(instance, name, nullptr, dialogProc, 77), 5);
  EXPECT_TRUE(controlsBeforeInit);
  EXPECT_EQ(first, 10);
  EXPECT_EQ(focusOrder(), (std::vector<int>{10}));
  // 8 points at 96 dpi: an 11-pixel character height.
  EXPECT_EQ(characterHeight, 11);
  // A base of zero would turn the scaled values below into zeros and let the comparisons pass on
  // empty rectangles.
  EXPECT_GT(baseX, 3);
  // Adding half the divisor rounds to the nearest pixel. With a base width of 6, 5 units give (30
  // + 2) / 4 = 8, where plain division would give 7.
  EXPECT_EQ(mapped.left, (5 * baseX + 2) / 4);
  EXPECT_EQ(mapped.bottom, (47 * baseY + 4) / 8);
  // GetWindowRect answers in screen pixels and MapDialogRect in client pixels, so the client
  // area's screen origin is subtracted first.
  EXPECT_EQ(control.left - inClient.left, mapped.left);
  EXPECT_EQ(control.bottom - inClient.top, mapped.bottom);
  EXPECT_EQ(client.right, (120 * baseX + 2) / 4);
  EXPECT_EQ(client.bottom, (60 * baseY + 4) / 8);
  EXPECT_EQ(text, "second");
  EXPECT_FALSE(IsWindow(dialogSeen));
}

TEST_F(DialogBoxTest, TheModalLoopKeepsOtherWindowsTimersAndDisablesTheOwnerMeanwhile) {
  LPCSTR name = add(fourProbes());
  HINSTANCE instance = module();
  HWND owner = create(RECT{0, 0, 64, 48});
  SetTimer(owner, 1, 100, nullptr);
  std::vector<BOOL> ownerEnabled;
  answer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Sampling inside the owner's own WM_TIMER shows two things at once: the modal loop dispatches
    // to windows outside the dialog, and the owner is disabled while it does.
    if (window == owner && message == WM_TIMER) ownerEnabled.push_back(IsWindowEnabled(owner));
    return std::nullopt;
  };
  handle = endOnCommand;
  press(1000, VK_ESCAPE);
  EXPECT_EQ(DialogBox(instance, name, owner, dialogProc), IDCANCEL);
  // A 100 ms timer has time for about ten ticks before Escape at 1000, and 8 leaves some slack.
  // Without this bound the next check would also pass on an empty list.
  EXPECT_GE(ownerEnabled.size(), 8u);
  EXPECT_EQ(std::count(ownerEnabled.begin(), ownerEnabled.end(), TRUE), 0);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  EXPECT_EQ(user::liveObjects().windows, 1u);
}

TEST_F(DialogBoxTest, TheHookSeesEachMessageFirstAndMaySwallowOne) {
  LPCSTR name = add(fourProbes());
  HINSTANCE instance = module();
  // A lambda converted to a plain HOOKPROC can't capture, so its records are static and are
  // cleared by hand before use.
  static std::vector<std::pair<INT, UINT>> seen;
  static int escapes;
  seen.clear();
  escapes = 0;
  HOOKPROC hook = [](INT code, WPARAM, LPARAM lParam) -> LRESULT {
    const MSG* m = platform::fromFarPointer<MSG>(lParam);
    seen.emplace_back(code, m->message);
    // The first Escape never reaches the dialog.
    return m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE && ++escapes == 1 ? 1 : 0;
  };
  SetWindowsHook(WH_MSGFILTER, hook);
  handle = endOnCommand;
  press(100, VK_ESCAPE);
  press(200, VK_RETURN);
  // IDOK proves the swallowing: had the Escape at 100 got through, the dialog would have ended
  // with IDCANCEL before Enter at 200.
  EXPECT_EQ(DialogBox(instance, name, nullptr, dialogProc), IDOK);
  UnhookWindowsHook(WH_MSGFILTER, hook);
  EXPECT_EQ(escapes, 1);
  ASSERT_FALSE(seen.empty());
  for (const auto& [code, message] : seen) EXPECT_EQ(code, MSGF_DIALOGBOX);
  EXPECT_TRUE(std::count(seen.begin(), seen.end(), std::pair<INT, UINT>{0, WM_KEYUP}) >= 1);
}

TEST_F(DialogBoxTest, TabAndShiftTabVisitTheEnabledTabStopsAndWrap) {
  // Three enabled tab stops (10, 30, 50), so going backwards differs from going forwards.
  LPCSTR name = add(fourProbes().control("Probe", 50, "fifth", kProbeChild | WS_TABSTOP, 60, 20,
                                         40, 12));
  HINSTANCE instance = module();
  handle = endOnCommand;
  press(100, VK_TAB);
  press(200, VK_TAB);
  press(300, VK_TAB);
  press(400, VK_TAB, true);
  press(500, VK_TAB, true);
  press(600, VK_TAB, true);
  press(700, VK_ESCAPE);
  EXPECT_EQ(DialogBox(instance, name, nullptr, dialogProc), IDCANCEL);
  // The leading 10 is the first focus. Three Tabs give 30, 50 and, wrapping, 10; three Shift+Tabs
  // give 50 (wrapping back), 30 and 10. Control 20 is no tab stop and 40 is disabled, so neither
  // appears.
  EXPECT_EQ(focusOrder(), (std::vector<int>{10, 30, 50, 10, 50, 30, 10}));
}

TEST_F(DialogBoxTest, EnterSendsTheDefaultIdAndEscapeIdCancel) {
  struct Case {
    const char* name;
    WORD key;
    std::optional<WORD> defaultId;  // set by DM_SETDEFID at WM_INITDIALOG
    LRESULT focusCode;              // what the focused control (10) asks for
    // -2 is a marker, not a dialog result: the key must reach the control as WM_KEYDOWN, and the
    // later close request then ends the dialog with IDCANCEL.
    int expected;
  };
  const Case cases[] = {
      {"Enter without a default", VK_RETURN, std::nullopt, 0, IDOK},
      {"Enter with DM_SETDEFID", VK_RETURN, WORD(30), 0, 30},
      {"Enter on a push button presses it", VK_RETURN, WORD(30), kPushButton, 10},
      {"Escape", VK_ESCAPE, WORD(30), 0, IDCANCEL},
      // The close request at the end answers Cancel: Enter pressed nothing.
      {"Enter with a disabled default", VK_RETURN, WORD(40), 0, IDCANCEL},
      {"a control that wants every key", VK_RETURN, std::nullopt, DLGC_WANTALLKEYS, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so each resets the layer and runs SetUp again, which
    // registers the probe class and clears the codes, focus list, templates and handler. Anything
    // a case sets must come after it.
    platform::resetLayer();
    SetUp();
    LPCSTR name = add(fourProbes());
    HINSTANCE instance = module();
    dialogCodes[10] = c.focusCode;
    LRESULT defId = 0;
    HWND focused;
    handle = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
      if (message == WM_INITDIALOG && c.defaultId) SendMessage(dialog, DM_SETDEFID, *c.defaultId, 0);
      // This must follow the DM_SETDEFID above, so that the answer reflects the case's own
      // default.
      if (message == WM_INITDIALOG) defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
      if (message == WM_INITDIALOG) focused = GetDlgItem(dialog, 10);
      if (message == WM_COMMAND) EndDialog(dialog, wParam);
      return message == WM_INITDIALOG;
    };
    press(100, c.key);
    // A close request ends the dialog as Cancel when the key was the control's own.
    host::Event close;
    close.type = host::EventType::kCloseRequested;
    host.schedule(500, close);
    const int result = DialogBox(instance, name, nullptr, dialogProc);
    EXPECT_EQ(result, c.expected == -2 ? IDCANCEL : c.expected);
    if (c.defaultId) {
      EXPECT_EQ(defId, MAKELPARAM(*c.defaultId, DC_HASDEFID));
    }
    // The log holds messages for the dialog and its probes alike, hence the match on window,
    // message and key. A key the dialog manager uses itself must not show up here.
    bool keyReachedControl = false;
    for (const Received& r : log) {
      keyReachedControl |= r.window == focused && r.message == WM_KEYDOWN && r.wParam == c.key;
    }
    EXPECT_EQ(keyReachedControl, c.expected == -2);
  }
}

TEST_F(DialogBoxTest, MnemonicsWithAndWithoutAltFocusTheLabelsControlOrClickTheButton) {
  struct Case {
    const char* name;
    bool alt;
    LRESULT focusWants;  // the first control's answer to WM_GETDLGCODE
    WORD key;
    std::vector<int> focus;
    int result;
  };
  const Case cases[] = {
      {"label with Alt", true, DLGC_WANTCHARS, 'N', {10, 30}, IDCANCEL},
      {"label without Alt", false, 0, 'N', {10, 30}, IDCANCEL},
      {"button with Alt", true, DLGC_WANTCHARS, 'G', {10, 40}, 40},
      {"typed into a control that wants characters", false, DLGC_WANTCHARS, 'G', {10}, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::resetLayer();
    SetUp();
    LPCSTR name = add(DialogTemplateBuilder(kModal | WS_VISIBLE, 0, 0, 150, 60, "Keys")
                          .control("Probe", 10, "text", kChild | WS_TABSTOP, 5, 5, 40, 12)
                          .control("Probe", 20, "&Name:", kChild | WS_GROUP, 5, 20, 40, 12)
                          .control("Probe", 30, "", kChild | WS_TABSTOP, 50, 20, 40, 12)
                          .control("Probe", 40, "&Go", kChild | WS_TABSTOP, 5, 35, 40, 12));
    HINSTANCE instance = module();
    // Control 20 answers as a static, so its mnemonic passes the focus on to 30, the next tab
    // stop. Control 40 answers as a push button, so its mnemonic also clicks it and the dialog
    // ends with 40.
    dialogCodes = {{10, c.focusWants}, {20, DLGC_STATIC}, {40, kPushButton}};
    handle = endOnCommand;
    press(100, c.key, false, c.alt);
    // Without Alt the mnemonic arrives as typed text, so a character is scheduled besides the key.
    // Setting bit 0x20 makes it lower case: 'N' (0x4E) becomes 'n' (0x6E), which must still match
    // "&Name:".
    if (!c.alt) type(100, std::string(1, char(c.key | 0x20)).c_str());
    // Ends the cases in which the mnemonic moved the focus or did nothing.
    press(300, VK_ESCAPE);
    EXPECT_EQ(DialogBox(instance, name, nullptr, dialogProc), c.result);
    EXPECT_EQ(focusOrder(), c.focus);
  }
}

TEST_F(DialogBoxTest, EndDialogInInitDialogEndsItUnshownAndNothingIsLeft) {
  LPCSTR name = add(fourProbes());
  HINSTANCE instance = module();
  const user::LiveObjects before = user::liveObjects();
  static HWND made;
  handle = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
    // The result is set before the dialog is ever shown, so 42 must come back without a
    // WM_SHOWWINDOW, despite the template's WS_VISIBLE.
    if (message == WM_INITDIALOG) EndDialog(dialog, 42);
    made = dialog;
    return FALSE;
  };
  EXPECT_EQ(DialogBox(instance, name, nullptr, dialogProc), 42);
  for (const Received& r : log) EXPECT_FALSE(r.message == WM_SHOWWINDOW && r.window == made);
  EXPECT_EQ(user::liveObjects().windows, before.windows);
  EXPECT_EQ(user::liveObjects().deviceContexts, before.deviceContexts);
  EXPECT_EQ(host.pendingEvents(), 0u);
}

TEST_F(DialogBoxTest, AMissingOrBrokenTemplateFailsWithMinusOne) {
  // Pushed directly instead of through add(), this entry becomes resource 1000. Resource 999 below
  // lies under the first id module() hands out, so it is the missing one.
  templates.push_back({0, 0, 0, 0x80, 1});
  HINSTANCE instance = module();
  EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(1000), nullptr, dialogProc), -1);
  EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(999), nullptr, dialogProc), -1);
  // A control of a class nobody registered.
  LPCSTR name = add(DialogTemplateBuilder(kModal, 0, 0, 50, 50, "")
                        .control("Nowhere", 1, "", kChild, 0, 0, 10, 10));
  // module() lists the templates present when it is called, so the one just added needs a second
  // call.
  instance = module();
  EXPECT_EQ(DialogBox(instance, name, nullptr, dialogProc), -1);
  // A dialog whose control can't be created must not stay behind half made.
  EXPECT_EQ(user::liveObjects().windows, 0u);
}

TEST_F(DialogBoxTest, TheHostsEndDuringADialogEndsTheLoopAndTheRun) {
  LPCSTR name = add(fourProbes());
  HINSTANCE instance = module();
  HWND owner = create(RECT{0, 0, 64, 48});
  host::Event end;
  end.type = host::EventType::kTerminate;
  host.schedule(300, end);
  handle = endOnCommand;
  EXPECT_EQ(DialogBox(instance, name, owner, dialogProc), -1);
  EXPECT_FALSE(IsWindow(owner));
  MSG message;
  // The end outlasts the dialog: the program's own message loop must also see GetMessage return
  // FALSE.
  EXPECT_EQ(GetMessage(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(user::liveObjects().windows, 0u);
}

TEST_F(DialogBoxTest, AQuitPostedDuringADialogEndsItAndIsPutBack) {
  LPCSTR name = add(fourProbes());
  HINSTANCE instance = module();
  handle = [](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
    if (message == WM_INITDIALOG) PostQuitMessage(3);
    (void)dialog;
    return FALSE;
  };
  EXPECT_EQ(DialogBox(instance, name, nullptr, dialogProc), -1);
  MSG message;
  EXPECT_EQ(GetMessage(&message, nullptr, 0, 0), FALSE);
  // The exit code given to PostQuitMessage survives being taken out by the modal loop and posted
  // again.
  EXPECT_EQ(message.wParam, 3);
}

}  // namespace
