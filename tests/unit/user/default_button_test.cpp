// The default push button across focus moves: a push button with the focus is the default while
// it has it; once the focus is on anything else the dialog's default (the template's, or the
// last DM_SETDEFID) has the heavy border again and Enter chooses it, whatever moved the focus.
#include <functional>

#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_template.h"
#include "platform/user/window_tree.h"
#include "tests/unit/user/dialog_fixture.h"

namespace {

using user::DialogClass;
using user::DialogTemplateBuilder;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
constexpr WORD kField = 10;
constexpr WORD kBox = 30;
constexpr WORD kLabel = 20;
constexpr WORD kSecondField = 40;

// A field, OK (the template's default), Cancel and a check box in one group, then a labelled
// field.
DialogTemplateBuilder buttonsDialog() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  return DialogTemplateBuilder(kModal, 10, 10, 160, 70, "Buttons")
      .font(8, "MS Sans Serif")
      .control("Probe", kField, "", kChild | WS_TABSTOP | WS_GROUP, 5, 5, 40, 12)
      .control(DialogClass::kButton, IDOK, "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
               60, 5, 40, 14)
      .control(DialogClass::kButton, IDCANCEL, "Cancel", kChild | WS_TABSTOP, 105, 5, 40, 14)
      .control(DialogClass::kButton, kBox, "Box", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 5, 25,
               60, 10)
      .control("Probe", kLabel, "&Name:", kChild | WS_GROUP, 5, 45, 30, 10)
      .control("Probe", kSecondField, "", kChild | WS_TABSTOP, 40, 45, 40, 12);
}

class DefaultButtonTest : public DialogTest {
 public:
  // A keyboard message as the focused control gets it, through the dialog manager.
  void key(UINT message, WPARAM code) {
    MSG m{};
    m.hwnd = GetFocus();
    m.message = message;
    m.wParam = code;
    m.lParam = 1;
    IsDialogMessage(dialog, &m);
  }
  void tab(int times) {
    for (int i = 0; i < times; ++i) key(WM_KEYDOWN, VK_TAB);
  }

 protected:
  // Opens the dialog with the focus on the field; `setDefault` is sent as DM_SETDEFID first.
  void open(const DialogTemplateBuilder& builder, std::optional<WORD> setDefault) {
    dialogCodes = {{kLabel, DLGC_STATIC}};
    const std::vector<BYTE> bytes = builder.bytes();
    std::optional<user::DialogTemplate> parsed = user::parseDialogTemplate(bytes);
    ASSERT_TRUE(parsed);
    handle = [this, setDefault](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
      if (message == WM_INITDIALOG && setDefault) SendMessage(dialog, DM_SETDEFID, *setDefault, 0);
      if (message == WM_COMMAND) commands.push_back(WORD(wParam));
      return message == WM_INITDIALOG;
    };
    dialog = user::createDialog(nullptr, *parsed, nullptr, dialogProc, 0);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), kField);
  }

  // The ids of the push buttons drawn as the default.
  std::vector<WORD> emphasised() const {
    std::vector<WORD> ids;
    for (HWND control : user::childrenOf(dialog)) {
      if ((user::dialogCode(control, nullptr) & DLGC_DEFPUSHBUTTON) != 0) {
        ids.push_back(WORD(GetDlgCtrlID(control)));
      }
    }
    return ids;
  }

  // The command that Enter gives now.
  std::optional<WORD> enter() {
    commands.clear();
    key(WM_KEYDOWN, VK_RETURN);
    return commands.size() == 1 ? std::optional<WORD>(commands[0]) : std::nullopt;
  }

  HWND dialog;
  std::vector<WORD> commands;
};

struct Move {
  const char* name;
  std::function<void(DefaultButtonTest&, HWND)> move;
  WORD focus;         // the control that has the focus afterwards
  bool onPushButton;  // that control is a push button, so it is the default meanwhile
};

TEST_F(DefaultButtonTest, TheDialogsDefaultComesBackWhenTheFocusLeavesThePushButtons) {
  const Move moves[] = {
      {"Tab over OK and Cancel to the box", [](DefaultButtonTest& t, HWND) { t.tab(3); }, kBox,
       false},
      {"Tab to Cancel", [](DefaultButtonTest& t, HWND) { t.tab(2); }, IDCANCEL, true},
      {"an arrow from Cancel to the box",
       [](DefaultButtonTest& t, HWND) {
         t.tab(2);
         t.key(WM_KEYDOWN, VK_RIGHT);
       },
       kBox, false},
      {"a label's mnemonic from Cancel",
       [](DefaultButtonTest& t, HWND) {
         t.tab(2);
         t.key(WM_SYSCHAR, 'n');
       },
       kSecondField, false},
      {"WM_NEXTDLGCTL to the next tab stop after Cancel",
       [](DefaultButtonTest& t, HWND dialog) {
         t.tab(2);
         SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
       },
       kBox, false},
      {"WM_NEXTDLGCTL with a handle, from Cancel",
       [](DefaultButtonTest& t, HWND dialog) {
         t.tab(2);
         SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, kSecondField).value, 1);
       },
       kSecondField, false},
      {"SetFocus to Cancel, then to the field",
       [](DefaultButtonTest&, HWND dialog) {
         SetFocus(GetDlgItem(dialog, IDCANCEL));
         SetFocus(GetDlgItem(dialog, kField));
       },
       kField, false},
      {"SetFocus to Cancel", [](DefaultButtonTest&, HWND dialog) {
         SetFocus(GetDlgItem(dialog, IDCANCEL));
       },
       IDCANCEL, true},
  };
  // The template's default, and one that DM_SETDEFID chose instead.
  const std::optional<WORD> setDefaults[] = {std::nullopt, WORD(IDCANCEL)};
  for (const std::optional<WORD>& setDefault : setDefaults) {
    for (const Move& m : moves) {
      SCOPED_TRACE(std::string(m.name) + (setDefault ? ", DM_SETDEFID Cancel" : ""));
      platform::resetLayer();
      SetUp();
      open(buttonsDialog(), setDefault);
      const WORD dialogDefault = setDefault ? *setDefault : WORD(IDOK);
      EXPECT_EQ(emphasised(), std::vector<WORD>{dialogDefault});
      m.move(*this, dialog);
      ASSERT_EQ(GetDlgCtrlID(GetFocus()), m.focus);
      const WORD chosen = m.onPushButton ? m.focus : dialogDefault;
      EXPECT_EQ(emphasised(), std::vector<WORD>{chosen});
      EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(dialogDefault, DC_HASDEFID));
      EXPECT_EQ(enter(), chosen);
    }
  }
}

// A push button disabled while it has the focus leaves no one focused; once the focus is on the
// field again the template's default has the heavy border and Enter chooses it.
TEST_F(DefaultButtonTest, ThePushButtonDisabledWithTheFocusGivesTheEmphasisBack) {
  open(buttonsDialog(), std::nullopt);
  tab(2);
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
  EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
  ASSERT_FALSE(GetFocus());
  SetFocus(GetDlgItem(dialog, kField));
  EXPECT_EQ(emphasised(), std::vector<WORD>{IDOK});
  EXPECT_EQ(enter(), WORD(IDOK));
}

// The focus taken to a window outside the dialog leaves the focused push button drawn as the
// default (a dialog opened from it shows it so behind); back in the dialog the emphasis follows
// the focus again.
TEST_F(DefaultButtonTest, TheFocusInAnotherWindowLeavesTheEmphasisAsItWas) {
  open(buttonsDialog(), std::nullopt);
  tab(2);
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
  // Shown, the window is activated and takes the focus.
  HWND other = CreateWindow("Probe", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                            nullptr, nullptr, nullptr);
  ASSERT_TRUE(other);
  ASSERT_EQ(GetFocus(), other);
  EXPECT_EQ(emphasised(), std::vector<WORD>{IDCANCEL});
  SetFocus(GetDlgItem(dialog, kSecondField));
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), kSecondField);
  EXPECT_EQ(emphasised(), std::vector<WORD>{IDOK});
  EXPECT_EQ(enter(), WORD(IDOK));
  DestroyWindow(other);
}

// Without a default push button in the template nothing is drawn as the default once the
// focus has left the push buttons, and Enter is OK.
TEST_F(DefaultButtonTest, WithoutADefaultInTheTemplateEnterIsOkAfterAPushButtonHadTheFocus) {
  open(DialogTemplateBuilder(kModal, 10, 10, 160, 40, "No default")
           .font(8, "MS Sans Serif")
           .control("Probe", kField, "", kChild | WS_TABSTOP | WS_GROUP, 5, 5, 40, 12)
           .control(DialogClass::kButton, 50, "Apply", kChild | WS_TABSTOP | WS_GROUP, 60, 5,
                    40, 14),
       std::nullopt);
  EXPECT_EQ(emphasised(), std::vector<WORD>{});
  tab(1);
  EXPECT_EQ(emphasised(), std::vector<WORD>{50});
  tab(1);
  ASSERT_EQ(GetDlgCtrlID(GetFocus()), kField);
  EXPECT_EQ(emphasised(), std::vector<WORD>{});
  EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), 0);
  EXPECT_EQ(enter(), WORD(IDOK));
}

}  // namespace
