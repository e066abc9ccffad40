// The system menu's state: items greyed and enabled by command with the previous state
// returned, -1 for what is not there, revert back to the default, and a greyed Close that
// stops SC_CLOSE and Alt+F4; the menu on the screen and Move by the keyboard.
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"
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

namespace {

// The system menu on the screen, on a screen large enough for it: opened by Alt+Space or a
// click on the box, chosen from or left by keys, letters and clicks, and what the window was
// sent; a timer looks at the screen while the menu is up.
class SystemMenuShown : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    fresh();
  }
  // A new layer on the larger screen with the window up, for the next case of a table.
  void fresh() {
    log.clear();
    answer = nullptr;
    platform::resetLayer();
    host = host::HeadlessHost(400, 300);
    platform::startLayer(host);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = recorder;
    windowClass.lpszClassName = "Recorder";
    ASSERT_TRUE(RegisterClass(&windowClass));
    window = create(RECT{20, 20, 220, 140}, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    ValidateRect(window, nullptr);
    SetFocus(window);
    SetTimer(window, 7, 150, &SystemMenuShown::tick);
  }
  void TearDown() override {
    onTick = nullptr;
    DialogTest::TearDown();
  }

  // The menu's window while it is up: the one owned by `window` that is not a dialog.
  static HWND menuUp() {
    for (HWND other : user::state().zOrder) {
      const user::Window* w = user::find(other);
      if (w != nullptr && w->className == "#32768" && IsWindowVisible(other)) return other;
    }
    return nullptr;
  }

  // Once, at 150 ms.
  static void tick(HWND, UINT, UINT, DWORD) {
    const std::function<void()> once = std::move(onTick);
    onTick = nullptr;
    if (once) once();
  }

  // Runs the messages until the time given, or until the window is gone.
  void runUntil(DWORD time) {
    SetTimer(window, 8, time, nullptr);
    MSG message;
    while (IsWindow(window) && GetMessage(&message, nullptr, 0, 0)) {
      if (message.message == WM_TIMER && message.wParam == 8) break;
      DispatchMessage(&message);
    }
  }

  // The system commands the window was sent, but the ones that open the menu.
  std::vector<WPARAM> commands() const {
    std::vector<WPARAM> sent;
    for (const Received& r : log) {
      if (r.window == window && r.message == WM_SYSCOMMAND && r.wParam != SC_KEYMENU &&
          r.wParam != SC_MOUSEMENU) {
        sent.push_back(r.wParam);
      }
    }
    return sent;
  }

  // Alt held, Space pressed, Alt let go.
  void altSpace(DWORD time) {
    host.schedule(time, key(VK_MENU, true, false, true));
    press(time, VK_SPACE, false, true);
    host.schedule(time, key(VK_MENU, false, false, false));
  }
  void click(DWORD time, int x, int y) {
    host.schedule(time, host::Event{.type = host::EventType::kMouseMove, .x = x, .y = y});
    host.schedule(time, host::Event{.type = host::EventType::kButtonDown, .x = x, .y = y});
    host.schedule(time, host::Event{.type = host::EventType::kButtonUp, .x = x, .y = y});
  }

  static inline std::function<void()> onTick;
  HWND window;
};

TEST_F(SystemMenuShown, OpensUnderItsBoxAndChoosesByKeysAndLetters) {
  struct Keys {
    const char* name;
    std::function<void()> script;
    std::vector<WPARAM> commands;
  };
  const std::vector<Keys> cases = {
      {"Escape leaves it", [this] { press(300, VK_ESCAPE); }, {}},
      {"the letter of Close", [this] { type(300, "c"); }, {SC_CLOSE}},
      {"down to Close and Return",
       [this] {
         for (int i = 0; i < 5; ++i) press(300, VK_DOWN);
         press(300, VK_RETURN);
       },
       {SC_CLOSE}},
      {"Return on the greyed Restore chooses nothing",
       [this] {
         press(300, VK_RETURN);
         press(400, VK_ESCAPE);
       },
       {}},
      {"a greyed Close cannot be chosen",
       [this] {
         EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
         type(300, "c");
         press(400, VK_ESCAPE);
       },
       {}},
  };
  for (const Keys& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    HWND seen;
    RECT place{};
    onTick = [&] {
      seen = menuUp();
      GetWindowRect(seen, &place);
    };
    altSpace(100);
    c.script();
    runUntil(600);
    EXPECT_EQ(commands(), c.commands);
    EXPECT_EQ(IsWindow(window) != 0, c.commands.empty());
    ASSERT_TRUE(seen) << "the menu was up";
    EXPECT_EQ(place.left, 20 + 4) << "under the box, inside the frame";
    EXPECT_EQ(place.top, 20 + 4 + 18);
    EXPECT_FALSE(menuUp());
    EXPECT_FALSE(GetCapture());
    if (IsWindow(window)) {
      EXPECT_EQ(GetActiveWindow(), window) << "the menu never takes it";
    }
  }
}

// A click on the box opens it; a click on Close chooses Close, a click elsewhere leaves it.
TEST_F(SystemMenuShown, AClickOnTheBoxOpensItAndAClickChooses) {
  for (const bool onClose : {true, false}) {
    SCOPED_TRACE(onClose ? "a click on Close" : "a click outside");
    fresh();
    const std::size_t windowsBefore = user::liveObjects().windows;
    click(100, 25, 25);
    onTick = [&] {
      const HWND menu = menuUp();
      ASSERT_TRUE(menu);
      RECT client = user::clientRectOnScreen(menu);
      // Seven rows and two separating lines of 9 pixels: Close is the sixth row.
      const int row = (client.bottom - client.top - 18) / 7;
      const int closeY = client.top + 5 * row + 9 + row / 2;
      if (onClose) {
        click(200, (client.left + client.right) / 2, closeY);
      } else {
        click(200, 300, 250);
      }
    };
    runUntil(600);
    EXPECT_EQ(commands(), onClose ? std::vector<WPARAM>{SC_CLOSE} : std::vector<WPARAM>{});
    EXPECT_EQ(IsWindow(window) != 0, !onClose);
    EXPECT_FALSE(menuUp());
    EXPECT_EQ(user::liveObjects().windows, windowsBefore - (onClose ? 1 : 0));
  }
}

// Move: each arrow moves the window 8 pixels, Return keeps the place and Escape puts it back.
TEST_F(SystemMenuShown, MoveMovesTheWindowByTheArrows) {
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "kept" : "put back");
    fresh();
    altSpace(100);
    type(200, "m");
    press(300, VK_RIGHT);
    press(300, VK_RIGHT);
    press(300, VK_DOWN);
    RECT during{};
    onTick = nullptr;
    SetTimer(window, 9, 350, nullptr);
    press(400, kept ? VK_RETURN : VK_ESCAPE);
    answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_TIMER && wParam == 9) GetWindowRect(window, &during);
      return std::nullopt;
    };
    runUntil(600);
    EXPECT_EQ(commands(), std::vector<WPARAM>{SC_MOVE});
    EXPECT_EQ(during.left, 36);
    EXPECT_EQ(during.top, 28);
    RECT after;
    GetWindowRect(window, &after);
    EXPECT_EQ(after.left, kept ? 36 : 20);
    EXPECT_EQ(after.top, kept ? 28 : 20);
    answer = nullptr;
  }
}

}  // namespace
