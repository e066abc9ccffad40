// The system menu's state: items greyed and enabled by command with the previous state
// returned, -1 for what is not there, revert back to the default, and a greyed Close that
// stops SC_CLOSE and Alt+F4.
#include "tests/unit/user/dialog_fixture.h"

namespace {

class SystemMenuTest : public DialogTest {};

TEST_F(SystemMenuTest, ItemsAreGreyedByCommandAndRevertGivesTheDefaultBack) {
  HWND window = create(RECT{0, 0, 40, 30}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  HMENU menu = GetSystemMenu(window, FALSE);
  ASSERT_TRUE(menu);
  EXPECT_EQ(GetSystemMenu(window, FALSE), menu);
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED),
            BOOL(MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED), -1);
  EXPECT_EQ(EnableMenuItem(HMENU(WORD(999)), SC_CLOSE, MF_GRAYED), -1);
  EXPECT_FALSE(GetSystemMenu(window, TRUE));
  HMENU fresh = GetSystemMenu(window, FALSE);
  EXPECT_EQ(EnableMenuItem(fresh, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu == fresh ? HMENU() : menu, SC_CLOSE, MF_GRAYED), -1);
  HWND plain = create(RECT{0, 0, 10, 10});
  EXPECT_FALSE(GetSystemMenu(plain, FALSE));
}

TEST_F(SystemMenuTest, AGreyedCloseStopsScCloseAndAltF4) {
  HWND window = create(RECT{0, 0, 40, 30}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  SetFocus(window);
  EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  press(100, VK_F4, false, true);
  host::Event close;
  close.type = host::EventType::kCloseRequested;
  host.schedule(100, close);
  // The loop runs until a timer well after the keys.
  SetTimer(window, 1, 300, nullptr);
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0) && message.message != WM_TIMER) {
    DispatchMessage(&message);
  }
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(received(window, WM_CLOSE));
  GetSystemMenu(window, TRUE);
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
