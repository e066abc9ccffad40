// The queue, timers, painting, input from the host, hooks and registered messages.
#include <cstdio>

#include "platform/far_pointer.h"
#include "platform/user/user_state.h"
#include "user_fixture.h"

namespace {

using Messages = UserTest;

// Takes one message the way a program's loop does and hands it back for checking. GetMessage
// returns FALSE for WM_QUIT, so that is the one FALSE accepted here; another failure is recorded,
// yet the message still goes back. With nothing waiting, the call lets the host's clock run on to
// the next timer or scheduled event, so a test calls it only when something is to come.
MSG next(HWND filter = nullptr) {
  MSG message{};
  EXPECT_TRUE(GetMessage(&message, filter, 0, 0) || message.message == WM_QUIT);
  return message;
}

TEST_F(Messages, PostedComeBeforePaintAndPaintBeforeTimers) {
  // Creation leaves the window visible and invalid, which puts a WM_PAINT in play without asking
  // for one.
  HWND window = create(RECT{0, 0, 8, 8});
  SetTimer(window, 5, 10, nullptr);
  // The timer is made due before the post, so the order below comes from the kind of message and
  // not from which was ready first.
  host.setClock(host.milliseconds() + 10);  // the timer is due
  PostMessage(window, WM_USER, 1, 2);
  EXPECT_EQ(next().message, WM_USER);
  MSG paint = next();
  EXPECT_EQ(paint.message, WM_PAINT) << "the new window is invalid";
  // A WM_PAINT stands for the window's invalid area, so taking it out does not end it. Without
  // this dispatch the next call would give WM_PAINT again and the timer would not get its turn.
  DispatchMessage(&paint);  // DefWindowProc validates
  MSG timer = next();
  EXPECT_EQ(timer.message, WM_TIMER);
  EXPECT_EQ(timer.wParam, 5);
  KillTimer(window, 5);
  EXPECT_EQ(user::liveObjects().timers, 0u);
}

TEST_F(Messages, PaintingErasesThroughTheWindowAndValidates) {
  HWND window = create(RECT{0, 0, 8, 8});
  MSG paint = next();
  ASSERT_EQ(paint.message, WM_PAINT);
  // Creation and activation were recorded too; clearing leaves only what the paint causes.
  log.clear();
  DispatchMessage(&paint);
  // WM_ERASEBKGND comes second because it is sent from inside the handling of WM_PAINT, not queued
  // ahead of it.
  EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) << "validated: no more WM_PAINT";
  // The last argument, FALSE, makes the area invalid without asking for the background to be
  // erased, so the second paint must come without WM_ERASEBKGND.
  InvalidateRect(window, nullptr, FALSE);
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  log.clear();
  DispatchMessage(&message);
  EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_PAINT})) << "no erase was asked for";
}

// The order of WM_PAINT is the order the windows were made in: neither the z-order from the
// top (B, A, C) nor from the bottom (A, C, B) gives it.
TEST_F(Messages, PaintGoesToTheWindowsInTheOrderTheyWereMade) {
  const HWND a = create(RECT{0, 0, 40, 40});
  const HWND b = create(RECT{10, 10, 50, 50}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  const HWND c = create(RECT{2, 2, 10, 10}, WS_CHILD | WS_VISIBLE, 0, a);
  // Made without WS_VISIBLE, this window must be missing from both lists below.
  const HWND hidden = create(RECT{0, 0, 8, 8}, WS_POPUP);
  ASSERT_TRUE(a && b && c && hidden);
  const auto paintOrder = [] {
    std::vector<HWND> painted;
    MSG message;
    // The loop ends only because each dispatch validates its window; a paint left undone would be
    // offered again without end.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_PAINT) painted.push_back(message.hwnd);
      DispatchMessage(&message);
    }
    return painted;
  };
  EXPECT_EQ(paintOrder(), (std::vector<HWND>{a, b, c}));
  // Invalidated as c, b, a, the reverse of creation, so a layer that kept the order of
  // invalidation would give a different list.
  InvalidateRect(c, nullptr, TRUE);
  InvalidateRect(b, nullptr, TRUE);
  InvalidateRect(a, nullptr, TRUE);
  EXPECT_EQ(paintOrder(), (std::vector<HWND>{a, b, c})) << "nor the order they were invalidated in";
}

TEST_F(Messages, WaitingJumpsToTheTimerAndASlowReaderLosesTicksInsteadOfPilingThemUp) {
  HWND window = create(RECT{0, 0, 8, 8});
  // Removes the pending WM_PAINT, which would otherwise come before the timer.
  ValidateRect(window, nullptr);
  const DWORD start = host.milliseconds();
  SetTimer(window, 200, 160, nullptr);
  MSG timer = next();
  EXPECT_EQ(timer.message, WM_TIMER);
  // No real time is waited for: with nothing else to deliver, GetMessage moves the clock straight
  // to the due time, 160 ms after the start.
  EXPECT_EQ(host.milliseconds() - start, 160u);
  // 1000 / 160 is 6.25, so six whole periods run out, but they leave a single WM_TIMER. Once it is
  // taken the timer is not due at this clock reading, and the peek finds nothing.
  host.setClock(host.milliseconds() + 1000);  // six periods pass unread
  EXPECT_EQ(next().message, WM_TIMER);
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) << "one pending per timer";
}

TEST_F(Messages, TimersWorkAcrossTheClocksWrapAndTheTableFills) {
  HWND window = create(RECT{0, 0, 8, 8});
  ValidateRect(window, nullptr);
  // 0xFFFFFFF0 + 32 passes the end of 32 bits and comes out as 0x10. A plain comparison of due
  // time and clock would think the timer long overdue and fire it at once, without moving the
  // clock.
  host.setClock(0xFFFFFFF0u);
  SetTimer(window, 1, 32, nullptr);
  EXPECT_EQ(next().message, WM_TIMER);
  EXPECT_EQ(host.milliseconds(), 0x10u);
  // Counts the timer set above. The loop adds ids 101 to 115 and is refused at 116, so 16 timers
  // fit in the table.
  UINT made = 1;
  while (SetTimer(window, UINT(100 + made), 1000, nullptr) != 0) ++made;
  EXPECT_EQ(made, 16u);
  // The table is still full here, so this succeeds only if the window and id are matched to the
  // existing timer before a free slot is looked for.
  EXPECT_EQ(SetTimer(window, 1, 50, nullptr), 1) << "resetting an existing timer needs no slot";
}

TEST_F(Messages, ATimerKilledInsideItsOwnMessageIsGone) {
  // The kill runs while the timer's message is being dispatched, so the layer must not use or
  // rearm the timer's entry after the window procedure returns.
  answer = [](HWND window, UINT message, WPARAM id, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_TIMER) KillTimer(window, id);
    return std::nullopt;
  };
  HWND window = create(RECT{0, 0, 8, 8});
  ValidateRect(window, nullptr);
  SetTimer(window, 3, 10, nullptr);
  MSG timer = next();
  DispatchMessage(&timer);
  // Ten further periods go by, enough for a timer that survived to show itself.
  host.setClock(host.milliseconds() + 100);
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(user::liveObjects().timers, 0u);
}

TEST_F(Messages, APeekThatLeavesADueTimerLeavesItDue) {
  HWND window = create(RECT{0, 0, 8, 8});
  ValidateRect(window, nullptr);
  SetTimer(window, 4, 50, nullptr);
  // The clock is moved by hand to the exact due time, since PeekMessage, unlike GetMessage, does
  // not wait for it.
  host.setClock(host.milliseconds() + 50);
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_TIMER);
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) << "still due after a look";
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.wParam, 4);
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) << "taken, the next period runs";
}

TEST_F(Messages, KillTimerDropsAQueuedTimerMessageOfItsIdOnly) {
  HWND window = create(RECT{0, 0, 8, 8});
  HWND other = create(RECT{8, 0, 16, 8});
  ValidateRect(window, nullptr);
  ValidateRect(other, nullptr);
  // The period is long and the clock stands still, so the timer adds no message of its own to the
  // three posted by hand.
  SetTimer(window, 7, 1000, nullptr);
  // Only this message matches in both window and id. The next differs in id and the one after in
  // window, so dropping by either one alone would take too much.
  PostMessage(window, WM_TIMER, 7, 0);
  PostMessage(window, WM_TIMER, 8, 0);
  PostMessage(other, WM_TIMER, 7, 0);
  EXPECT_TRUE(KillTimer(window, 7));
  std::vector<std::pair<HWND, WPARAM>> left;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) left.emplace_back(message.hwnd, message.wParam);
  EXPECT_EQ(left, (std::vector<std::pair<HWND, WPARAM>>{{window, 8}, {other, 7}}));
}

TEST_F(Messages, UpdateWindowPaintsAnInvalidVisibleWindowAtOnceAndAHiddenOneNever) {
  HWND shown = create(RECT{0, 0, 8, 8});
  HWND hidden = create(RECT{8, 0, 16, 8}, WS_POPUP);
  // Hidden and invalid, so that being invisible is the only reason left for it not to be painted.
  InvalidateRect(hidden, nullptr, TRUE);
  log.clear();
  UpdateWindow(hidden);
  // The paint is sent straight to the window procedure: it is in the log although this test takes
  // nothing from the queue.
  UpdateWindow(shown);
  EXPECT_FALSE(received(hidden, WM_PAINT));
  EXPECT_TRUE(received(shown, WM_PAINT));
  log.clear();
  UpdateWindow(shown);
  EXPECT_FALSE(received(shown, WM_PAINT)) << "painted, so valid";
}

TEST_F(Messages, AChildDrawsOnlyInsideItsParentsClientArea) {
  host.setDesktop(Surface(64, 48, PixelFormat::kXrgb32));
  HWND parent = create(RECT{10, 10, 40, 40}, WS_POPUP | WS_VISIBLE | WS_BORDER);
  RECT client;
  GetClientRect(parent, &client);
  // The outer square is 30 pixels wide, from 10 to 40; one pixel of border on each side leaves 28,
  // on the screen from 11 to 39.
  ASSERT_EQ(client, (RECT{0, 0, 28, 28})) << "a one-pixel border";
  // The child reaches past the parent's client area on every side.
  HWND child = create(RECT{-5, -5, 40, 40}, WS_CHILD | WS_VISIBLE, 0, parent);
  // The first painting has to be finished before the fill, or a later erase could cover the white
  // that is checked.
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  HDC dc = GetDC(child);
  // The child's whole area, 45 pixels each way. Its corner is at 11 - 5 = 6 on the screen, so
  // unclipped the fill would run from 6 to 51, over the parent's border and past it.
  RECT all{0, 0, 45, 45};
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(child, dc);
  const Surface& screen = host.screen();
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool inClient = x >= 11 && x < 39 && y >= 11 && y < 39;
      const bool white = screen.pixel(x, y) == 0x00FFFFFFu;
      // ASSERT stops at the first wrong pixel instead of reporting up to 64 * 48 of them. Both
      // directions are checked: white outside the client area fails, and so does an unfilled pixel
      // inside it.
      ASSERT_EQ(white, inClient) << x << "," << y;
    }
  }
}

TEST_F(Messages, HostInputBecomesThePlatformsMessages) {
  HWND window = create(RECT{0, 0, 64, 48});
  ValidateRect(window, nullptr);
  const DWORD t = host.milliseconds();
  // The events are one millisecond apart, so each call of next below runs the clock to one of them
  // and gets its message. The messages are not dispatched, which keeps the default handling of
  // Alt+F4 or of the close from ending the window midway.
  host.schedule(t + 1, host::Event{.type = host::EventType::kKeyDown, .virtualKey = 'A'});
  host.schedule(t + 2, host::Event{.type = host::EventType::kKeyDown, .virtualKey = VK_F4, .altDown = true});
  host.schedule(t + 3, host::Event{.type = host::EventType::kMouseMove, .x = 10, .y = 12});
  host.schedule(t + 4, host::Event{.type = host::EventType::kButtonDown, .button = host::MouseButton::kRight, .x = 10, .y = 12});
  host.schedule(t + 5, host::Event{.type = host::EventType::kCloseRequested});

  MSG key = next();
  EXPECT_EQ(key.message, WM_KEYDOWN);
  EXPECT_EQ(key.wParam, 'A');
  EXPECT_EQ(key.hwnd, window);
  MSG system = next();
  EXPECT_EQ(system.message, WM_SYSKEYDOWN) << "Alt makes a system key";
  // Bit 29 of a key message's lParam says that Alt was down when the key was pressed.
  EXPECT_NE(DWORD(system.lParam) & (1u << 29), 0u);
  // Cleared so that WM_SETCURSOR can only come from taking the move. It is sent during GetMessage,
  // before the move is returned, and so is in the log without a dispatch.
  log.clear();
  MSG move = next();
  EXPECT_EQ(move.message, WM_MOUSEMOVE);
  EXPECT_EQ(move.lParam, MAKELPARAM(10, 12));
  EXPECT_TRUE(received(window, WM_SETCURSOR)) << "the cursor is asked for first";
  EXPECT_EQ(next().message, WM_RBUTTONDOWN);
  // The host's close request arrives as the system menu's command, not as WM_CLOSE, so it takes
  // the same path as a user's choice of Close.
  MSG close = next();
  EXPECT_EQ(close.message, WM_SYSCOMMAND);
  EXPECT_EQ(close.wParam, SC_CLOSE);
}

TEST_F(Messages, TypedTextBecomesCharactersOfTheCodePageAndDeleteIsNone) {
  HWND window = create(RECT{0, 0, 64, 48});
  ValidateRect(window, nullptr);
  // Texts from the host are UTF-8. The three-byte character comes out as two bytes of the code
  // page, 0x82 and 0xA0, in two WM_CHAR messages with the lead byte first.
  for (const char* typed : {"a", "\x7F", "\x1B", "\xE3\x81\x82", "\xC3\xA9"}) {
    host::Event text{.type = host::EventType::kText};
    std::snprintf(text.text, sizeof text.text, "%s", typed);
    host.schedule(host.milliseconds(), text);
  }
  std::vector<WPARAM> characters;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_EQ(message.message, WM_CHAR);
    EXPECT_EQ(message.hwnd, window);
    characters.push_back(message.wParam);
  }
  EXPECT_EQ(characters, (std::vector<WPARAM>{'a', 0x82, 0xA0}))
      << "Delete, Escape and a character outside the code page make none";
}

// Keys typed ahead wait in the queue without a window: each goes to the focus as it is taken
// out, and a typed character to where its own key went. Posted key messages keep their window.
TEST_F(Messages, KeyboardInputGoesToTheFocusOfWhenItIsTakenOut) {
  const HWND first = create(RECT{0, 0, 32, 48});
  const HWND second = create(RECT{32, 0, 64, 48});
  ValidateRect(first, nullptr);
  ValidateRect(second, nullptr);
  SetFocus(first);
  const auto key = [](host::EventType type, WORD virtualKey) {
    return host::Event{.type = type, .virtualKey = virtualKey};
  };
  const auto text = [](char c) {
    host::Event typed{.type = host::EventType::kText};
    // The rest of the array is zero from the initialization, so the one character is already a
    // terminated string.
    typed.text[0] = c;
    return typed;
  };
  const DWORD t = host.milliseconds();
  // All seven events carry the same time, so they wait together when the focus changes; z has no
  // key of its own before it.
  for (const host::Event& event :
       {key(host::EventType::kKeyDown, 'Q'), text('q'), key(host::EventType::kKeyUp, 'Q'),
        key(host::EventType::kKeyDown, 'K'), text('k'), key(host::EventType::kKeyUp, 'K'),
        text('z')}) {
    host.schedule(t, event);
  }
  const MSG wake = next();
  ASSERT_EQ(wake.message, WM_KEYDOWN);
  EXPECT_EQ(wake.hwnd, first);
  // Posted with its window named, so the change of focus below must not redirect it. It is
  // expected last because it joined the queue after the typed input.
  PostMessage(first, WM_KEYDOWN, 'P', 0);
  SetFocus(second);  // what the wake key's handling does: a dialog takes the focus
  struct Expected {
    UINT message;
    WPARAM wParam;
    HWND window;
  };
  // The character q still goes to the first window, because its key was taken out there, while the
  // release of Q follows the new focus. With no key to follow, z goes to the focus.
  const std::vector<Expected> expected = {
      {WM_CHAR, 'q', first},  // the wake key's own character
      {WM_KEYUP, 'Q', second},  {WM_KEYDOWN, 'K', second}, {WM_CHAR, 'k', second},
      {WM_KEYUP, 'K', second},  {WM_CHAR, 'z', second},    {WM_KEYDOWN, 'P', first},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(testing::Message() << "message " << e.message << " " << char(e.wParam));
    const MSG taken = next();
    EXPECT_EQ(taken.message, e.message);
    EXPECT_EQ(taken.wParam, e.wParam);
    EXPECT_EQ(taken.hwnd, e.window);
  }
}

// Keyboard input whose window went while it waited goes to the next focus, or nowhere.
TEST_F(Messages, KeyboardInputThatOutlivesItsWindowsIsDropped) {
  const HWND window = create(RECT{0, 0, 64, 48});
  ValidateRect(window, nullptr);
  SetFocus(window);
  const DWORD t = host.milliseconds();
  host.schedule(t, host::Event{.type = host::EventType::kKeyDown, .virtualKey = 'A'});
  host::Event typed{.type = host::EventType::kText};
  typed.text[0] = 'a';
  host.schedule(t, typed);
  ASSERT_EQ(next().message, WM_KEYDOWN);
  // Leaves the waiting character without the window its key went to, and the layer without a
  // focus.
  DestroyWindow(window);
  host.schedule(t + 1, host::Event{.type = host::EventType::kKeyDown, .virtualKey = 'B'});
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
      << "the character of a key whose window is gone, and a key with no window at all";
  // Input that finds no window has to leave the queue, not just be passed over; otherwise it would
  // reach a window that took the focus later.
  EXPECT_TRUE(user::state().queue.empty());
}

// The platform has no wheel message: a notch is three line steps of the vertical scroll bar
// and the end of scrolling, for the window under the pointer; over no window, nothing.
TEST_F(Messages, AWheelNotchIsThreeScrollBarLinesForTheWindowUnderThePointer) {
  const HWND left = create(RECT{0, 0, 32, 48});
  const HWND right = create(RECT{32, 0, 64, 48});
  ValidateRect(left, nullptr);
  ValidateRect(right, nullptr);
  // Positive steps turn up and negative ones down. Two steps give 2 * 3 = 6 line requests but a
  // single SB_ENDSCROLL, so the end closes the whole turn and not each notch.
  struct Turn {
    const char* name;
    int x;
    int steps;
    HWND window;
    std::vector<WPARAM> requests;
  };
  const std::vector<Turn> turns = {
      {"a notch down over the left window", 5, -1, left,
       {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}},
      {"two notches up over the right one (the active one or not)", 40, 2, right,
       {SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}},
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.name);
    host.moveCursor(t.x, 10);
    host.schedule(host.milliseconds(),
                  host::Event{.type = host::EventType::kWheel, .wheelSteps = t.steps});
    std::vector<WPARAM> requests;
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      EXPECT_EQ(message.message, WM_VSCROLL);
      EXPECT_EQ(message.hwnd, t.window);
      // A zero lParam marks the window's own scroll bar; a scroll bar control would put its handle
      // there.
      EXPECT_EQ(message.lParam, 0);
      requests.push_back(message.wParam);
    }
    EXPECT_EQ(requests, t.requests);
  }
  // The right window still exists, so an empty queue below also shows that the wheel does not fall
  // back to another window.
  DestroyWindow(left);
  host.moveCursor(5, 10);
  host.schedule(host.milliseconds(), host::Event{.type = host::EventType::kWheel, .wheelSteps = 1});
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) << "over the desktop";
}

TEST_F(Messages, FocusLossIsADeactivationThatNcActivateMayRefuse) {
  bool refuse = true;
  // Returning 0 to WM_NCACTIVATE with a zero wParam refuses the deactivation. The flag is captured
  // by reference, so setting it to false later changes what this same handler does.
  answer = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_NCACTIVATE && wParam == 0 && refuse) return 0;
    return std::nullopt;
  };
  HWND window = create(RECT{0, 0, 8, 8});
  ValidateRect(window, nullptr);
  host.schedule(host.milliseconds(), host::Event{.type = host::EventType::kFocusLost});
  log.clear();
  MSG message;
  // The call is made only to bring in the host's event: the messages of a deactivation are sent
  // directly and show up in the log, so the result is not looked at.
  PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCACTIVATE}));
  EXPECT_EQ(GetActiveWindow(), window);
  refuse = false;
  host.schedule(host.milliseconds(), host::Event{.type = host::EventType::kFocusLost});
  log.clear();
  PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);
  // The question comes first and the rest follows only on consent: the window, then the
  // application, and last the keyboard focus. After a refusal the list stops at its first entry.
  EXPECT_EQ(messagesTo(window), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
  EXPECT_FALSE(GetActiveWindow());
}

TEST_F(Messages, TheHostsEndDestroysEveryWindowAndEndsTheLoop) {
  HWND window = create(RECT{0, 0, 8, 8});
  ValidateRect(window, nullptr);
  host.schedule(host.milliseconds() + 5, host::Event{.type = host::EventType::kTerminate});
  MSG message;
  // Waiting moves the clock 5 ms on to the host's end. WM_DESTROY must already have been handled
  // when GetMessage returns FALSE, since no later message would be fetched to do it.
  EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 0);
  EXPECT_TRUE(received(window, WM_DESTROY));
  EXPECT_EQ(user::liveObjects().windows, 0u);
}

TEST_F(Messages, QuitCarriesItsCodeAfterWhatWasPostedBefore) {
  HWND window = create(RECT{0, 0, 8, 8});
  ValidateRect(window, nullptr);
  PostMessage(window, WM_USER, 0, 0);
  // The quit waits behind the message posted before it, so the first GetMessage returns TRUE and
  // the second FALSE, with the exit code in wParam.
  PostQuitMessage(3);
  MSG message;
  EXPECT_TRUE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, 3);
}

TEST_F(Messages, OnlyChangedRectanglesArePresented) {
  HWND window = create(RECT{0, 0, 64, 48});
  ValidateRect(window, nullptr);
  MSG message;
  // Lets the drawing of the window's creation be presented first, so that the count taken next is
  // a settled starting point.
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  const std::size_t before = host.presentCount();
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(host.presentCount(), before) << "nothing changed, nothing presented";
  HDC dc = GetDC(window);
  RECT spot{3, 4, 5, 6};
  FillRect(dc, &spot, HBRUSH(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(window, dc);
  EXPECT_EQ(host.presentCount(), before + 1) << "releasing the DC presents what it drew";
  EXPECT_EQ(host.screen().pixel(3, 4), 0x00FFFFFFu);
  // Only the 2 by 2 pixels that were filled are handed over, not the whole window. The window sits
  // at the screen's origin, so client and screen coordinates agree.
  EXPECT_EQ(host.lastPresented(), (std::vector<RECT>{spot}));
}

LRESULT firstHook(INT code, WPARAM, LPARAM lParam);
LRESULT secondHook(INT code, WPARAM, LPARAM lParam);
// The hook that was newest before the second was set. It lives outside the test because the hook
// procedure, a plain function, has to pass its address to DefHookProc.
HOOKPROC nextAfterSecond = nullptr;
std::vector<int> hookCalls;

// Claims a message only when it is WM_USER and comes from a dialog box. The message itself arrives
// as a far pointer packed into lParam and has to be converted before it is read.
LRESULT firstHook(INT code, WPARAM, LPARAM lParam) {
  hookCalls.push_back(1);
  return platform::fromFarPointer<MSG>(lParam)->message == WM_USER && code == MSGF_DIALOGBOX;
}

// Decides nothing itself: its result is that of the next hook, so CallMsgFilter returns TRUE only
// if the first hook is reached.
LRESULT secondHook(INT code, WPARAM wParam, LPARAM lParam) {
  hookCalls.push_back(2);
  return DefHookProc(code, wParam, lParam, &nextAfterSecond);
}

TEST_F(Messages, TheFilterChainRunsNewestFirstAndPassesOn) {
  // SetWindowsHook returns the hook that was newest until now: null for an empty chain, then the
  // first hook for the second.
  EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, firstHook), nullptr);
  nextAfterSecond = SetWindowsHook(WH_MSGFILTER, secondHook);
  EXPECT_EQ(nextAfterSecond, firstHook);
  MSG message{};
  message.message = WM_USER;
  hookCalls.clear();
  EXPECT_TRUE(CallMsgFilter(&message, MSGF_DIALOGBOX));
  EXPECT_EQ(hookCalls, (std::vector<int>{2, 1}));
  // The second hook still holds a pointer to the first. Passing on must notice that the first is
  // no longer installed, and give FALSE instead of calling it.
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, firstHook));
  hookCalls.clear();
  EXPECT_FALSE(CallMsgFilter(&message, MSGF_DIALOGBOX)) << "a removed next hook is skipped";
  EXPECT_EQ(hookCalls, (std::vector<int>{2}));
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
  EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, secondHook));
}

TEST_F(Messages, RegisteredMessagesShareANumberRegardlessOfCase) {
  const UINT first = RegisterWindowMessage("ScreenSaver.KAVRIN");
  // Registered messages are numbered from 0xC000 up, which keeps them clear of the system's
  // messages and of WM_USER and those after it.
  EXPECT_GE(first, 0xC000);
  EXPECT_EQ(RegisterWindowMessage("screensaver.kavrin"), first);
  EXPECT_NE(RegisterWindowMessage("Other"), first);
  EXPECT_EQ(RegisterWindowMessage(""), 0);
}

TEST_F(Messages, TheLayersResetLeavesNothingOfARun) {
  HWND window = create(RECT{0, 0, 8, 8});
  // From here to the quit, each call leaves a different kind of state behind, and none of it is
  // undone before the reset: a DC stays unreleased, a quit undelivered.
  SetTimer(window, 1, 10, nullptr);
  SetWindowsHook(WH_MSGFILTER, firstHook);
  RegisterWindowMessage("Dirty");
  GetDC(window);
  SetCursor(nullptr);
  WINNLSEnableIME(nullptr, FALSE);
  SetCapture(window);
  PostQuitMessage(4);
  platform::resetLayer();
  EXPECT_EQ(user::liveObjects(), user::LiveObjects{});
  // The first number is given out again, so the name registered before the reset no longer holds
  // it.
  EXPECT_EQ(RegisterWindowMessage("Other"), 0xC000);
  // This call and SetCursor below return the previous setting, which is how the test reads it: the
  // IME is enabled again and the cursor is the arrow, though both were switched off above.
  EXPECT_EQ(WINNLSEnableIME(nullptr, TRUE), TRUE);
  EXPECT_EQ(SetCursor(nullptr), LoadCursor(nullptr, IDC_ARROW));
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) << "no quit left over";
  // Handles start again after the reset: the window that gets the old one has no capture.
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = recorder;
  windowClass.lpszClassName = "Recorder";
  // The reset took the window classes as well, so the class has to be registered again before a
  // window can be created.
  ASSERT_TRUE(RegisterClass(&windowClass));
  // The new window must get the same handle value as the old one, or the last check would prove
  // nothing: a capture left over would now name this window.
  ASSERT_EQ(create(RECT{0, 0, 8, 8}), window);
  EXPECT_FALSE(GetCapture());
}

}  // namespace

namespace {

TEST_F(Messages, AnInputFloodIsDroppedBeyondTheQueueAndMovesMerge) {
  HWND window = create(RECT{0, 0, 64, 48});
  ValidateRect(window, nullptr);
  const DWORD t = host.milliseconds();
  for (int i = 0; i < 10000; ++i) {
    host.schedule(t, host::Event{.type = host::EventType::kKeyDown, .virtualKey = 'A'});
  }
  for (int i = 0; i < 1000; ++i) {
    host.schedule(t, host::Event{.type = host::EventType::kMouseMove, .x = i % 60, .y = 5});
  }
  // Posted before the flood is read in, since the scheduled events only reach the queue at the
  // first peek.
  PostMessage(window, WM_USER, 0, 0);
  MSG message;
  int keys = 0;
  int moves = 0;
  bool posted = false;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The comparison counts as 1 or 0, so the sum is the number of WM_KEYDOWN messages.
    keys += message.message == WM_KEYDOWN;
    moves += message.message == WM_MOUSEMOVE;
    posted = posted || message.message == WM_USER;
    if (message.message == WM_MOUSEMOVE) {
      EXPECT_EQ(message.lParam, MAKELPARAM(999 % 60, 5));
    }
  }
  EXPECT_TRUE(posted) << "the program's own messages are never dropped";
  // Of the 10000 keys, 64 get in. The moves were scheduled after them and find no room.
  EXPECT_EQ(keys, 64);
  EXPECT_EQ(moves, 0) << "the queue was full of keys";
  // The surplus is taken from the host and dropped; left there, it would come in as old input once
  // the queue had room.
  EXPECT_EQ(host.pendingEvents(), 0u);
  // Once there is room again, moves in a row arrive as one, at the latest place.
  for (int i = 0; i < 100; ++i) {
    host.schedule(host.milliseconds(), host::Event{.type = host::EventType::kMouseMove, .x = i % 60, .y = 7});
  }
  moves = 0;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    moves += message.message == WM_MOUSEMOVE;
    if (message.message == WM_MOUSEMOVE) {
      // The last of the hundred moves has i = 99, and 99 % 60 is 39, so the one message must carry
      // the point 39, 7.
      EXPECT_EQ(message.lParam, MAKELPARAM(99 % 60, 7));
    }
  }
  EXPECT_EQ(moves, 1);
}

}  // namespace
