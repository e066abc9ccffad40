// GetKeyState as of the key message being handled, whatever the host delivered since; and
// Alt with a letter as WM_SYSCHAR, with the typed text that comes with it left out.
#include "tests/unit/user/dialog_fixture.h"

namespace {

// Feeds scheduled key events through a GetMessage and DispatchMessage loop and records what a
// program sees at each message. Both tests give a window the focus first, then schedule all their
// events, and only then start taking messages.
class KeyStateTest : public DialogTest {};

TEST_F(KeyStateTest, TheStateIsThatOfTheMessageTakenLast) {
  HWND window = create(RECT{0, 0, 20, 20});
  SetFocus(window);
  host.schedule(10, key(VK_SHIFT, true, true));
  host.schedule(10, key('A', true, true));
  host.schedule(10, key('A', false, true));
  host.schedule(10, key(VK_SHIFT, false, false));
  std::vector<std::pair<WPARAM, bool>> shiftAt;
  MSG message;
  while (shiftAt.size() < 4 && GetMessage(&message, nullptr, 0, 0)) {
    if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) {
      // Bit 0x8000 is the key's down state. It is read before the next message is taken, so the
      // last entry must already show Shift up.
      shiftAt.emplace_back(message.wParam, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    }
    DispatchMessage(&message);
  }
  const std::vector<std::pair<WPARAM, bool>> expected = {
      {VK_SHIFT, true}, {'A', true}, {'A', true}, {VK_SHIFT, false}};
  EXPECT_EQ(shiftAt, expected);
  EXPECT_EQ(GetKeyState('A') & 0x8000, 0);
}

TEST_F(KeyStateTest, AltWithALetterIsASystemCharacterAndItsTypedTextIsLeftOut) {
  HWND window = create(RECT{0, 0, 20, 20});
  SetFocus(window);
  host.schedule(10, key(VK_MENU, true, false, true));
  host.schedule(10, key('P', true, false, true));
  type(10, "p");
  host.schedule(10, key('P', false, false, true));
  host.schedule(10, key(VK_MENU, false));
  type(20, "q");
  std::vector<std::pair<UINT, WPARAM>> characters;
  MSG message;
  // The host may have no events left while messages made from them still wait, so both are
  // checked. PM_NOREMOVE leaves the message for GetMessage.
  while (host.pendingEvents() != 0 || PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!GetMessage(&message, nullptr, 0, 0)) break;
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
      characters.emplace_back(message.message, message.wParam);
    }
    DispatchMessage(&message);
  }
  // A leaked "p" would show as an extra WM_CHAR; 'q' proves that typing works again once Alt is
  // up.
  const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_SYSCHAR, 'p'}, {WM_CHAR, 'q'}};
  EXPECT_EQ(characters, expected);
}

}  // namespace
