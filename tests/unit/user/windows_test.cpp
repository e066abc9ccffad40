// Windows: creation and destruction messages, the screen beneath a new window, z-order,
// destruction from inside the window's own procedure and of owned windows, window words,
// enabling, activation's next window and its refusal, activation by a press, the capture, what
// a window uncovers, and the host's desktop let go of under a window over the whole screen.
#include <functional>
#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/screen.h"
#include "platform/user/user_state.h"
#include "platform/user/window_surface.h"
#include "user_fixture.h"

namespace {

using Windows = UserTest;

// The position (0, 40) gives 1 + 2560 = 2561, and 0x010203 times 2561 masked to 24 bits is
// 0x152003. Within the 64 by 48 screen no two positions share a colour.
std::uint32_t desktopPixel(int x, int y) { return (0x010203u * std::uint32_t(1 + x + 64 * y)) & 0x00FFFFFF; }

Surface desktopPicture() {
  Surface picture(64, 48, PixelFormat::kXrgb32);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) picture.setPixel(x, y, desktopPixel(x, y));
  }
  return picture;
}

TEST_F(Windows, CreationRunsNcCreateAndCreateBeforeReturningThenShowsAndActivates) {
  HWND window = create(RECT{0, 0, 20, 10});
  ASSERT_TRUE(window);
  const std::vector<UINT> messages = messagesTo(window);
  // Stops the test before the indexing below if too few messages came. Only the first two are
  // checked for their place; the later ones just have to occur.
  ASSERT_GE(messages.size(), 4u);
  EXPECT_EQ(messages[0], WM_NCCREATE);
  EXPECT_EQ(messages[1], WM_CREATE);
  EXPECT_TRUE(received(window, WM_SHOWWINDOW));
  EXPECT_TRUE(received(window, WM_ACTIVATE));
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(GetFocus(), window) << "DefWindowProc's WM_ACTIVATE gives the focus";
}

TEST_F(Windows, CreateReturningMinusOneFailsTheCreationAndLeavesNothing) {
  // Only WM_CREATE is answered here. WM_NCCREATE still reaches DefWindowProc, so the creation gets
  // past its first step and fails at the second.
  answer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_FALSE(create(RECT{0, 0, 20, 10}));
  EXPECT_EQ(user::liveObjects().windows, 0u);
  ASSERT_FALSE(log.empty());
  // The window that failed is still taken down through its procedure, and nothing is sent to it
  // after this message.
  EXPECT_EQ(log.back().message, WM_NCDESTROY);
}

TEST_F(Windows, ANewWindowStartsAsTheScreenBeneathIt) {
  platform::resetLayer();
  host.setDesktop(desktopPicture());
  platform::startLayer(host);
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = recorder;
  windowClass.lpszClassName = "Recorder";
  RegisterClass(&windowClass);
  HWND lower = create(RECT{10, 10, 30, 30});
  user::windowSurface(lower)->fill(0x00ABCDEF);  // the lower window paints itself
  HWND upper = create(RECT{20, 5, 60, 25});      // partly over it, partly desktop
  const Surface& surface = *user::windowSurface(upper);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const int sx = 20 + x, sy = 5 + y;
      const bool overLower = sx >= 10 && sx < 30 && sy >= 10 && sy < 30;
      ASSERT_EQ(surface.pixel(x, y), overLower ? 0x00ABCDEFu : desktopPixel(sx, sy)) << x << "," << y;
    }
  }
  // Off the screen it starts black.
  HWND hanging = create(RECT{-4, 40, 8, 52});
  EXPECT_EQ(user::windowSurface(hanging)->pixel(0, 0), 0u);
  EXPECT_EQ(user::windowSurface(hanging)->pixel(4, 0), desktopPixel(0, 40));
}

// The host keeps its picture of the desktop: the layer lets go of its copy while a window over
// the whole screen shows instead, and the desktop shows as it was once the window goes. A
// picture the layer was handed otherwise has no other keeper and stays.
TEST_F(Windows, TheHostsDesktopIsLetGoUnderAWholeScreenWindowAndShowsAgainAfter) {
  struct Case {
    const char* name;
    bool handedByTheLayer;
  };
  for (const Case c : {Case{"the host's", false}, Case{"handed to the layer", true}}) {
    SCOPED_TRACE(c.name);
    platform::resetLayer();
    host.setDesktop(desktopPicture());
    platform::startLayer(host);
    Surface handed(64, 48, PixelFormat::kXrgb32);
    handed.fill(0x00FEDCBA);
    if (c.handedByTheLayer) {
      ASSERT_TRUE(user::setDesktopPicture(handed));
    }
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = recorder;
    windowClass.lpszClassName = "Recorder";
    RegisterClass(&windowClass);
    HWND cover = create(RECT{0, 0, 64, 48}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    user::windowSurface(cover)->fill(0x00112233);
    MSG message;
    PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(host.screen().pixel(5, 5), 0x00112233u);
    EXPECT_EQ(user::state().desktopPicture.has_value(), c.handedByTheLayer);
    DestroyWindow(cover);
    PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        ASSERT_EQ(host.screen().pixel(x, y), c.handedByTheLayer ? 0x00FEDCBAu : desktopPixel(x, y))
            << x << "," << y;
      }
    }
  }
}

TEST_F(Windows, WindowsLargerThanABitmapMayBeAreRefused) {
  // This one has 1,073,676,289 pixels, a count that still fits a signed 32-bit int. The next has
  // sides of 65535, whose product does not.
  EXPECT_FALSE(create(RECT{0, 0, 32767, 32767}));
  EXPECT_FALSE(create(RECT{-32768, -32768, 32767, 32767}));
  EXPECT_EQ(user::liveObjects().windows, 0u);
}

TEST_F(Windows, TopmostWindowsStayAboveLaterOrdinaryOnes) {
  host.setDesktop(desktopPicture());
  HWND topmost = create(RECT{0, 0, 64, 48}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  user::windowSurface(topmost)->fill(0x00112233);
  // Created later and overlapping at (5, 5), so plain creation order would put it on top; the
  // topmost style has to win.
  HWND ordinary = create(RECT{0, 0, 32, 24});
  user::windowSurface(ordinary)->fill(0x00445566);
  MSG message;
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);  // presents the screen
  EXPECT_EQ(host.screen().pixel(5, 5), 0x00112233u);
  EXPECT_TRUE(host.covered()) << "a topmost window over the whole screen covers it";
  // With the topmost window gone, the ordinary one shows at (5, 5), but its 32 by 24 pixels leave
  // part of the screen open.
  DestroyWindow(topmost);
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(host.screen().pixel(5, 5), 0x00445566u);
  EXPECT_FALSE(host.covered());
}

TEST_F(Windows, DestroyingSendsDestroyToTheWindowThenItsChildrenAndForgetsThem) {
  HWND parent = create(RECT{0, 0, 40, 40});
  HWND child = create(RECT{2, 2, 10, 10}, WS_CHILD | WS_VISIBLE, 0, parent);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetParent(child), parent);
  // Drops the creation messages, so the log below holds only what the destruction sent.
  log.clear();
  EXPECT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Received& r : log) {
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) order.emplace_back(r.window, r.message);
  }
  // The messages nest: WM_DESTROY goes from parent to child, WM_NCDESTROY comes back from child to
  // parent. A parent can thus still reach its children in its own WM_DESTROY.
  const std::vector<std::pair<HWND, UINT>> expected{
      {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(GetActiveWindow());
  EXPECT_FALSE(GetFocus());
}

TEST_F(Windows, AWindowMayDestroyItselfInsideItsOwnMessages) {
  // Inside WM_DESTROY a second DestroyWindow is refused; a destroy from a posted message
  // leaves no record behind (ASan would see a use after free).
  answer = [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) {
      EXPECT_TRUE(DestroyWindow(window));
      EXPECT_FALSE(IsWindow(window));
      return 7;
    }
    if (message == WM_DESTROY) {
      EXPECT_FALSE(DestroyWindow(window));
    }
    return std::nullopt;
  };
  HWND window = create(RECT{0, 0, 8, 8});
  PostMessage(window, WM_USER, 0, 0);
  PostMessage(window, WM_USER + 1, 0, 0);  // dropped: its window is gone by then
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_USER, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(DispatchMessage(&message), 7);
  EXPECT_FALSE(PeekMessage(&message, nullptr, WM_USER, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(user::liveObjects(), user::LiveObjects{.classes = 1});
}

TEST_F(Windows, WindowWordsAndTexts) {
  HWND window = CreateWindowEx(0, "Recorder", "title", WS_POPUP, 1, 2, 30, 20, nullptr, nullptr,
                               HINSTANCE(WORD(9)), nullptr);
  EXPECT_EQ(GetWindowWord(window, GWW_HINSTANCE), 9);
  // GetWindowLong returns a signed value and WS_POPUP is the top bit, hence the cast before
  // comparing.
  EXPECT_EQ(DWORD(GetWindowLong(window, GWL_STYLE)), WS_POPUP);
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r, (RECT{1, 2, 31, 22}));
  GetClientRect(window, &r);
  EXPECT_EQ(r, (RECT{0, 0, 30, 20}));
  // Room for three characters and the terminator, so "title" is cut to "tit" and the terminator is
  // not counted in the result.
  char text[4];
  EXPECT_EQ(GetWindowText(window, text, sizeof text), 3);
  EXPECT_STREQ(text, "tit");
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(GetActiveWindow()) << "a hidden window is not activated";
}

TEST_F(Windows, DestroyingAnOwnerDestroysTheWindowsItOwnsFirst) {
  HWND owner = create(RECT{0, 0, 40, 40});
  HWND owned = create(RECT{5, 5, 20, 20}, WS_POPUP | WS_VISIBLE, 0, owner);
  HWND other = create(RECT{30, 30, 40, 40});
  ASSERT_EQ(GetParent(owned), owner);
  log.clear();
  EXPECT_TRUE(DestroyWindow(owner));
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_TRUE(IsWindow(other)) << "a window that is not owned stays";
  std::vector<HWND> destroyed;
  for (const Received& r : log) {
    if (r.message == WM_DESTROY) destroyed.push_back(r.window);
  }
  EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner}));
  EXPECT_EQ(user::liveObjects().windows, 1u);
}

TEST_F(Windows, WindowWordsAndLongsReadTheExtraBytesUpToTheLastOne) {
  WNDCLASS withExtra;
  withExtra.lpfnWndProc = recorder;
  withExtra.cbWndExtra = 5;
  withExtra.lpszClassName = "Extra";
  ASSERT_TRUE(RegisterClass(&withExtra));
  HWND window = CreateWindow("Extra", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_TRUE(window);
  std::vector<BYTE>& extra = user::find(window)->extra;
  ASSERT_EQ(extra.size(), 5u);
  extra = {0x11, 0x22, 0x33, 0x44, 0x55};
  struct Case {
    int index;
    WORD word;
    DWORD value;
  };
  const Case cases[] = {
      {0, 0x2211, 0x44332211}, {1, 0x3322, 0x55443322},
      {3, 0x5544, 0},  // the last word, but no whole long
      {4, 0, 0},       // the last byte alone is no word
      {5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GetWindowWord(window, c.index), c.word);
    EXPECT_EQ(DWORD(GetWindowLong(window, c.index)), c.value);
  }
}

TEST_F(Windows, DisablingTheFocusWindowTakesTheFocusAway) {
  HWND window = create(RECT{0, 0, 20, 20});
  HWND other = create(RECT{20, 0, 40, 20}, WS_POPUP);
  ASSERT_EQ(GetFocus(), window);
  EnableWindow(other, FALSE);
  EXPECT_EQ(GetFocus(), window) << "another window's disabling leaves the focus";
  log.clear();
  EnableWindow(window, FALSE);
  EXPECT_FALSE(GetFocus());
  EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
  EXPECT_FALSE(IsWindowEnabled(window));
}

TEST_F(Windows, TheNextActiveWindowIsTheTopmostVisibleEnabledOne) {
  HWND bottom = create(RECT{0, 0, 20, 20});
  HWND disabled = create(RECT{10, 0, 30, 20});
  HWND hidden = create(RECT{20, 0, 40, 20});
  HWND top = create(RECT{30, 0, 50, 20});
  EnableWindow(disabled, FALSE);
  ShowWindow(hidden, SW_HIDE);
  ASSERT_EQ(GetActiveWindow(), top);
  DestroyWindow(top);
  EXPECT_EQ(GetActiveWindow(), bottom) << "neither the disabled nor the hidden window";
  ShowWindow(bottom, SW_HIDE);
  EXPECT_FALSE(GetActiveWindow()) << "no window is left that may be active";
}

TEST_F(Windows, ARefusedNcActivateKeepsTheActiveWindowInSetActiveWindow) {
  HWND first = create(RECT{0, 0, 20, 20});
  HWND second = create(RECT{20, 0, 40, 20}, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), second);
  bool refuse = true;
  answer = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (window == second && message == WM_NCACTIVATE && wParam == 0 && refuse) return 0;
    return std::nullopt;
  };
  log.clear();
  EXPECT_EQ(SetActiveWindow(first), second);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(messagesTo(second), (std::vector<UINT>{WM_NCACTIVATE}));
  EXPECT_EQ(messagesTo(first), (std::vector<UINT>{})) << "the other window hears nothing";
  refuse = false;
  SetActiveWindow(first);
  EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(Windows, TheCaptureEndsWithItsWindow) {
  HWND captor = create(RECT{0, 0, 20, 20});
  HWND under = create(RECT{30, 0, 64, 48});
  ValidateRect(captor, nullptr);
  ValidateRect(under, nullptr);
  SetCapture(captor);
  ASSERT_EQ(GetCapture(), captor);
  DestroyWindow(captor);
  EXPECT_FALSE(GetCapture());
  // Handles are used again: the window made next is not the captor, whatever its handle.
  HWND next = create(RECT{0, 0, 20, 20});
  ValidateRect(next, nullptr);
  EXPECT_FALSE(GetCapture());
  log.clear();
  host.schedule(host.milliseconds(), host::Event{.type = host::EventType::kButtonDown, .x = 40, .y = 10});
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(message.hwnd, under) << "the click goes to the window under it";
}

}  // namespace

// What a window uncovers shows the windows beneath once the screen is presented, when it goes,
// hides or moves away; also when the screen was presented while it was going (its owner's
// activation draws a caption, a DC released presents) and when the next window is not active.
TEST_F(Windows, WhatAWindowUncoversShowsTheWindowsBeneath) {
  struct Uncovering {
    const char* name;
    std::function<void(HWND upper)> uncover;
  };
  const std::vector<Uncovering> cases = {
      {"destroyed", [](HWND upper) { DestroyWindow(upper); }},
      {"destroyed, the screen presented while it goes",
       [](HWND upper) {
         answer = [upper](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
           if (window == upper && message == WM_DESTROY) user::presentScreen();
           return std::nullopt;
         };
         DestroyWindow(upper);
       }},
      {"hidden", [](HWND upper) { ShowWindow(upper, SW_HIDE); }},
      {"moved away", [](HWND upper) { MoveWindow(upper, 40, 30, 20, 16, FALSE); }},
  };
  for (const Uncovering& c : cases) {
    SCOPED_TRACE(c.name);
    platform::resetLayer();
    platform::startLayer(host);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = recorder;
    windowClass.lpszClassName = "Recorder";
    RegisterClass(&windowClass);
    answer = nullptr;
    const HWND lower = create(RECT{0, 0, 30, 30});
    user::windowSurface(lower)->fill(0x00ABCDEF);
    const HWND upper = create(RECT{10, 10, 30, 26});
    user::windowSurface(upper)->fill(0x00FF0000);
    user::presentScreen();
    ASSERT_EQ(host.screen().pixel(15, 15), 0x00FF0000u);
    c.uncover(upper);
    answer = nullptr;
    user::presentScreen();
    for (const POINT p : {POINT{10, 10}, POINT{15, 15}, POINT{29, 25}}) {
      EXPECT_EQ(host.screen().pixel(p.x, p.y), 0x00ABCDEFu) << p.x << "," << p.y;
    }
  }
}

// A press on a window that the host kept for itself (a drag by the caption) brings that window
// to the top and activates it, as a click on it does; a press on a window that is hidden,
// gone or disabled activates nothing.
TEST_F(Windows, APressOnAnInactiveWindowActivatesIt) {
  const HWND lower = create(RECT{0, 0, 30, 30});
  const HWND upper = create(RECT{20, 0, 60, 30});
  const HWND hidden = create(RECT{0, 30, 10, 40}, WS_POPUP);
  ValidateRect(lower, nullptr);
  ValidateRect(upper, nullptr);
  ASSERT_EQ(GetActiveWindow(), upper);
  const auto press = [&](std::uint32_t window) {
    host.schedule(host.milliseconds(),
                  host::Event{.type = host::EventType::kWindowPressed, .window = window});
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  };
  press(lower.value);
  EXPECT_EQ(GetActiveWindow(), lower);
  EXPECT_EQ(user::state().zOrder.back(), lower) << "it comes to the top";
  press(hidden.value);
  press(0xBEEF);
  EXPECT_EQ(GetActiveWindow(), lower);
  EnableWindow(upper, FALSE);
  press(upper.value);
  EXPECT_EQ(GetActiveWindow(), lower) << "a disabled window takes no click";
  EnableWindow(upper, TRUE);
  // A click through the layer on the other window's frame does the same.
  host.schedule(host.milliseconds(), host::Event{.type = host::EventType::kButtonDown,
                                                 .button = host::MouseButton::kLeft, .x = 50,
                                                 .y = 1});
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  EXPECT_EQ(GetActiveWindow(), upper);
}
