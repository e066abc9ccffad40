// The layer's controls as a dialog uses them: edits driven by typed keys through the host
// (text, selection, double-byte characters, the limit, the password mask, the notifications,
// the wiped buffer), buttons and check boxes by the mouse and Space, statics with text and
// icons, and a panel of every control in each state written as a PNG to look at.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/icon_image.h"
#include "platform/host/headless/headless_host.h"
#include "platform/kernel/module.h"
#include "platform/startup/program.h"
#include "platform/user/controls/edit.h"
#include "platform/user/controls/edit_text.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "tests/support/pixel_hash.h"
#include "tools/record/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Drives the layer's EDIT, BUTTON and STATIC controls on a headless screen and judges them by
// their answers to messages, the WM_COMMAND notifications their parent receives and the pixels
// they leave. The fixture starts a fresh layer for each test, with one parent window over the
// whole screen that records notifications in a shared list. Input is scheduled on the host and
// reaches a control once pump() runs the message loop, so a test gives the focus, sends or plays
// input, pumps and then looks. Typed text enters as UTF-8, while the controls hold it in code page
// 932, where offsets and lengths count bytes.
constexpr std::uint32_t kFace = 0xC0C0C0;
// Colours are written 0xRRGGBB and compared with screen pixels whose top byte has been masked off.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// One WM_COMMAND taken apart in its 16-bit layout: the id is in wParam, the control's handle in
// the low word of lParam and the notification code in the high word.
struct Notification {
  WORD id;
  WORD code;
  HWND control;
};

class ControlsTest : public testing::Test {
 protected:
  // Static because the window procedure is a plain function with no fixture at hand. The list
  // therefore outlives a test, and SetUp has to clear it.
  static inline std::vector<Notification> notifications;
  // Called for every WM_COMMAND the parent gets, before it is recorded.
  static inline std::function<void(const Notification&)> onCommand;

  static LRESULT parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
      const Notification n{WORD(wParam), HIWORD(DWORD(lParam)), HWND(LOWORD(DWORD(lParam)))};
      if (onCommand) onCommand(n);
      notifications.push_back(n);
      return 0;
    }
    // The rest of the parent's behaviour, such as filling its background with the class brush, is
    // left to the default procedure.
    return DefWindowProc(window, message, wParam, lParam);
  }

  void SetUp() override {
    // The layer's state is shared by the whole process, so whatever an earlier test left is
    // dropped before the layer starts on this test's host.
    platform::resetLayer();
    platform::startLayer(host);
    notifications.clear();
    onCommand = nullptr;
    WNDCLASS parentClass;
    parentClass.lpfnWndProc = parentProcedure;
    // The same grey as kFace, which the pixel checks expect around and beneath the controls.
    parentClass.hbrBackground = CreateSolidBrush(RGB(192, 192, 192));
    parentClass.lpszClassName = "ControlParent";
    ASSERT_TRUE(RegisterClass(&parentClass));
    // Covering the whole screen means that a click beside a control lands on this window.
    parent = CreateWindow("ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, host.screenWidth(),
                          host.screenHeight(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
    // The parent paints its face before any control exists: nothing keeps a parent's painting
    // off its children.
    pump();
    font = HFONT(GetStockObject(ANSI_VAR_FONT));
  }

  void TearDown() override {
    // A callback usually captures a test's local variables by reference, and those are gone by
    // now, so it must not run for a notification sent during the reset.
    onCommand = nullptr;
    // Taken away before the reset, so that the buffers freed by it are not reported to a test that
    // has ended.
    user::controls::EditText::observeRelease(nullptr);
    // Done here rather than in a destructor, while the host member that the layer was started on
    // still exists.
    platform::resetLayer();
  }

  // Creates a visible child of the parent window from a rectangle of edges, turning them into the
  // position and size that CreateWindow takes. For a child window the menu argument carries the
  // control's id.
  HWND make(const char* className, const char* text, DWORD style, RECT r, WORD id) {
    HWND control = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent, HMENU(id), nullptr,
                                nullptr);
    // The controls share one font, so that pictures of different controls can be compared pixel by
    // pixel. If creation failed, the null handle is returned for the test to catch.
    if (control) SendMessage(control, WM_SETFONT, font.value, 0);
    return control;
  }

  // Takes every message the layer has for now, as a program's loop would.
  void pump() {
    MSG message;
    // Runs until the queue has nothing left. Painting happens in here as well, so a test that
    // reads pixels after a change pumps first.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
  }

  // Schedules the event for the host's present time. Nothing reaches a window until the messages
  // are pumped.
  void send(const host::Event& event) { host.schedule(host.milliseconds(), event); }

  // Sends the press and the release together. Shift and Ctrl travel as flags in both events, so no
  // separate events for those two keys are needed.
  void key(WORD virtualKey, bool shift = false, bool ctrl = false) {
    send(host::Event{.type = host::EventType::kKeyDown, .virtualKey = virtualKey,
                     .shiftDown = shift, .ctrlDown = ctrl});
    send(host::Event{.type = host::EventType::kKeyUp, .virtualKey = virtualKey,
                     .shiftDown = shift, .ctrlDown = ctrl});
  }

  void typeText(const std::string& utf8Character) {
    host::Event event{.type = host::EventType::kText};
    // The copy adds no terminator, so its bound leaves the last byte of the event's text field
    // alone.
    utf8Character.copy(event.text, sizeof event.text - 1);
    send(event);
  }

  // A script of keys: characters are typed (UTF-8), {NAME} presses a key, {S-NAME} with
  // Shift and {C-NAME} with Ctrl.
  void play(const std::string& script) {
    for (std::size_t i = 0; i < script.size();) {
      if (script[i] == '{') {
        // A brace always opens a key name and must be closed; it cannot be typed as a character.
        // For "{S-LEFT}" the name cut out is "S-LEFT", and the index moves on past the closing
        // brace.
        const std::size_t end = script.find('}', i);
        std::string name = script.substr(i + 1, end - i - 1);
        i = end + 1;
        bool shift = false, ctrl = false;
        // The Shift prefix is looked for before the Ctrl one, so a key with both is written
        // {S-C-NAME}, in that order.
        if (name.starts_with("S-")) shift = true, name = name.substr(2);
        if (name.starts_with("C-")) ctrl = true, name = name.substr(2);
        key(keyNamed(name), shift, ctrl);
        continue;
      }
      // The lead byte tells how many bytes the UTF-8 character has, and they must go out as one
      // event. A lead of 0xE3 takes three bytes, 0xC3 takes two, and an ASCII character takes one.
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(script[i]);
      if (lead >= 0xF0) length = 4;
      else if (lead >= 0xE0) length = 3;
      else if (lead >= 0xC0) length = 2;
      typeText(script.substr(i, length));
      i += length;
    }
    // The whole script is scheduled first and handled here in order, so a test that wants to look
    // between two keys has to play them separately.
    pump();
  }

  static WORD keyNamed(const std::string& name) {
    if (name == "BS") return VK_BACK;
    if (name == "DEL") return VK_DELETE;
    if (name == "HOME") return VK_HOME;
    if (name == "END") return VK_END;
    if (name == "LEFT") return VK_LEFT;
    if (name == "RIGHT") return VK_RIGHT;
    if (name == "INSERT") return VK_INSERT;
    if (name == "SPACE") return VK_SPACE;
    // A letter key's code is its capital letter, so {C-V} presses V. A longer name that is missing
    // from the list above also ends here, reduced to its first letter, so a new named key needs
    // its own line.
    return WORD(name[0]);
  }

  void click(POINT at, host::MouseButton button = host::MouseButton::kLeft) {
    // The pointer is moved there first, as a real mouse would be, before the button goes down and
    // up at the same point.
    send(host::Event{.type = host::EventType::kMouseMove, .x = at.x, .y = at.y});
    send(host::Event{.type = host::EventType::kButtonDown, .button = button, .x = at.x, .y = at.y});
    send(host::Event{.type = host::EventType::kButtonUp, .button = button, .x = at.x, .y = at.y});
    pump();
  }

  static std::string textOf(HWND window) {
    // Holds up to 255 bytes and the terminator, which is enough for the texts compared here; the
    // 30000-byte test asks for the length instead.
    char buffer[256] = {};
    GetWindowText(window, buffer, sizeof buffer);
    return buffer;
  }

  static std::pair<int, int> selectionOf(HWND edit) {
    // The answer packs the start into the low word and the end into the high word. Both are byte
    // offsets, so a double-byte character counts as two.
    const DWORD range = DWORD(SendMessage(edit, EM_GETSEL, 0, 0));
    return {LOWORD(range), HIWORD(range)};
  }

  // Gives the codes one control sent in the order they arrived, so a test can check the sequence
  // as well as the number.
  std::vector<WORD> codesFrom(WORD id) const {
    std::vector<WORD> codes;
    for (const Notification& n : notifications) {
      if (n.id == id) codes.push_back(n.code);
    }
    return codes;
  }

  int count(WORD id, WORD code) const {
    int n = 0;
    for (const Notification& x : notifications) n += x.id == id && x.code == code ? 1 : 0;
    return n;
  }

  // The screen's pixels over a window's client area, row by row.
  std::vector<std::uint32_t> pixelsOf(HWND window) const {
    RECT r = clientOnScreen(window);
    std::vector<std::uint32_t> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
      // Reads the screen as it stands, without pumping. The top byte is dropped so that the values
      // compare with the colour constants.
      for (int x = r.left; x < r.right; ++x) pixels.push_back(host.screen().pixel(x, y) & 0xFFFFFF);
    }
    return pixels;
  }

  static RECT clientOnScreen(HWND window) {
    RECT window_rect;
    GetWindowRect(window, &window_rect);
    RECT client;
    GetClientRect(window, &client);
    // Half the difference in width is taken as the border on all four sides. An edit at (10, 10,
    // 130, 30) with a one-pixel border has a client width of 118, so the inset is 1 and the area
    // runs from (11, 11) to (129, 29), the end excluded.
    const int inset = (window_rect.right - window_rect.left - client.right) / 2;
    return RECT{std::int16_t(window_rect.left + inset), std::int16_t(window_rect.top + inset),
                std::int16_t(window_rect.left + inset + client.right),
                std::int16_t(window_rect.top + inset + client.bottom)};
  }

  // Counts within the client area, so the black border of an edit does not add to its black text.
  int countColor(HWND window, std::uint32_t color) const {
    int n = 0;
    for (std::uint32_t p : pixelsOf(window)) n += p == color ? 1 : 0;
    return n;
  }

  static POINT centreOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return POINT{std::int16_t((r.left + r.right) / 2), std::int16_t((r.top + r.bottom) / 2)};
  }

  // A test must place its controls within these 400 by 300 pixels, as pixels are read from this
  // screen.
  host::HeadlessHost host{400, 300};
  HWND parent;
  HFONT font;
};

// ----- The edit -----

struct KeystrokeCase {
  // Also becomes the test's name through the generator below, and GoogleTest accepts only letters,
  // digits and underscores there, without repeats.
  const char* name;
  const char* start;   // the edit's text before the keys, caret at its end
  const char* keys;
  const char* text;    // in code page 932
  // Byte offsets in the code page text; equal values mean a caret without a selection.
  int selectionStart;
  int selectionEnd;
};

// Makes GoogleTest print the case by its name in a failure instead of dumping the structure's
// bytes.
void PrintTo(const KeystrokeCase& c, std::ostream* out) { *out << c.name; }

class EditKeystrokes : public ControlsTest, public testing::WithParamInterface<KeystrokeCase> {};

TEST_P(EditKeystrokes, GiveTextAndSelection) {
  const KeystrokeCase& c = GetParam();
  HWND edit = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 130, 30}, 107);
  ASSERT_TRUE(edit);
  SetFocus(edit);
  // The starting text is typed too, which leaves the caret at its end, where the rows expect it
  // before their own keys.
  play(c.start);
  play(c.keys);
  EXPECT_EQ(textOf(edit), c.text);
  EXPECT_EQ(selectionOf(edit), std::make_pair(c.selectionStart, c.selectionEnd));
}

// In ArrowsThenType the caret goes from 3 to 1, "x" gives "axbc" with the caret at 2, the right
// arrow moves it to 3, and "y" gives "axbyc" with the caret at 4. A double-byte character moves
// the caret by two but is stepped over, selected and deleted as one. A character with no place in
// the code page is dropped, and the typing after it goes on. The literal with "b" is split because
// the hex escape would otherwise swallow that letter.
INSTANTIATE_TEST_SUITE_P(
    Table, EditKeystrokes,
    testing::Values(
        KeystrokeCase{"Typing", "", "abc", "abc", 3, 3},
        KeystrokeCase{"Backspace", "abc", "{BS}", "ab", 2, 2},
        KeystrokeCase{"BackspaceAtStart", "ab", "{HOME}{BS}", "ab", 0, 0},
        KeystrokeCase{"DeleteAtHome", "abc", "{HOME}{DEL}", "bc", 0, 0},
        KeystrokeCase{"DeleteAtEnd", "abc", "{DEL}", "abc", 3, 3},
        KeystrokeCase{"HomeThenType", "abc", "{HOME}x", "xabc", 1, 1},
        KeystrokeCase{"EndThenType", "abc", "{HOME}{END}d", "abcd", 4, 4},
        KeystrokeCase{"ArrowsThenType", "abc", "{LEFT}{LEFT}x{RIGHT}y", "axbyc", 4, 4},
        KeystrokeCase{"ShiftLeftSelects", "abcd", "{S-LEFT}{S-LEFT}", "abcd", 2, 4},
        KeystrokeCase{"ShiftHomeSelects", "abcd", "{LEFT}{S-HOME}", "abcd", 0, 3},
        KeystrokeCase{"ShiftEndSelects", "abcd", "{HOME}{RIGHT}{S-END}", "abcd", 1, 4},
        KeystrokeCase{"TypingReplacesSelection", "abcd", "{S-LEFT}{S-LEFT}x", "abx", 3, 3},
        KeystrokeCase{"DeleteRemovesSelection", "abcd", "{LEFT}{S-HOME}{DEL}", "d", 0, 0},
        KeystrokeCase{"BackspaceRemovesSelection", "abcd", "{HOME}{S-RIGHT}{S-RIGHT}{BS}", "cd",
                      0, 0},
        KeystrokeCase{"LeftEndsSelectionAtItsStart", "abcd", "{S-LEFT}{S-LEFT}{LEFT}", "abcd", 2,
                      2},
        KeystrokeCase{"RightEndsSelectionAtItsEnd", "abcd", "{HOME}{S-RIGHT}{S-RIGHT}{RIGHT}",
                      "abcd", 2, 2},
        KeystrokeCase{"DoubleByteTyped", "a", "\xE3\x81\x82", "a\x82\xA0", 3, 3},
        KeystrokeCase{"DoubleByteBackspacedWhole", "a\xE3\x81\x82", "{BS}", "a", 1, 1},
        KeystrokeCase{"DoubleByteDeletedWhole", "\xE3\x81\x82\xE3\x81\x84", "{HOME}{DEL}",
                      "\x82\xA2", 0, 0},
        KeystrokeCase{"LeftStepsOverDoubleByte", "\xE3\x81\x82\xE3\x81\x84", "{LEFT}x",
                      "\x82\xA0x\x82\xA2", 3, 3},
        KeystrokeCase{"ShiftLeftSelectsDoubleByteWhole", "a\xE3\x81\x82", "{S-LEFT}",
                      "a\x82\xA0", 1, 3},
        KeystrokeCase{"CharacterOutsideCodePageRefused", "a", "\xC3\xA9" "b", "ab", 2, 2},
        KeystrokeCase{"NoPaste", "ab", "{S-INSERT}{C-V}", "ab", 2, 2}),
    [](const testing::TestParamInfo<KeystrokeCase>& info) { return info.param.name; });

TEST_F(ControlsTest, LimitTextRefusesTheTwentyFirstCharacterWithMaxText) {
  HWND edit = make("EDIT", "", WS_BORDER | ES_PASSWORD, RECT{10, 10, 130, 30}, 107);
  SetFocus(edit);
  // As the prompt does: posted, so the limit holds from the loop's first turn.
  PostMessage(edit, EM_LIMITTEXT, 20, 0);
  // Exactly twenty characters: filling the field to its limit is not yet a refusal, so no
  // EN_MAXTEXT is due.
  play("abcdefghijklmnopqrst");
  EXPECT_EQ(count(107, EN_MAXTEXT), 0);
  play("uv");
  EXPECT_EQ(textOf(edit), "abcdefghijklmnopqrst");
  // Each refused character is announced separately, hence two for "uv".
  EXPECT_EQ(count(107, EN_MAXTEXT), 2);
  // Room made again takes a character again.
  play("{BS}z");
  EXPECT_EQ(textOf(edit), "abcdefghijklmnopqrsz");
}

TEST_F(ControlsTest, LimitTextRefusesADoubleByteCharacterThatWouldPassIt) {
  HWND edit = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 107);
  SetFocus(edit);
  // The limit counts bytes. After "ab" one byte is free, but the next character needs two, so it
  // is refused whole instead of leaving half of it in the text.
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  play("ab\xE3\x81\x82");
  EXPECT_EQ(textOf(edit), "ab");
  EXPECT_EQ(count(107, EN_MAXTEXT), 1);
}

TEST_F(ControlsTest, DefaultLimitIsThirtyThousand) {
  HWND edit = make("EDIT", "", 0, RECT{10, 10, 130, 30}, 107);
  const std::string full(30000, 'x');
  SetWindowText(edit, full.c_str());
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 30000);
  SetFocus(edit);
  // Sent straight to the edit, which skips the queue. The full field must refuse this character
  // without its length changing.
  SendMessage(edit, WM_CHAR, 'y', 0);
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 30000);
  EXPECT_EQ(count(107, EN_MAXTEXT), 1);
}

TEST_F(ControlsTest, PasswordEditDrawsOnlyMaskCharacters) {
  HWND secret = make("EDIT", "", WS_BORDER | ES_PASSWORD, RECT{10, 10, 130, 30}, 1);
  // An ordinary edit that really holds six asterisks serves as the expected picture of the
  // six-character password.
  HWND stars = make("EDIT", "******", WS_BORDER, RECT{10, 40, 130, 60}, 2);
  HWND plain = make("EDIT", "", WS_BORDER, RECT{10, 70, 130, 90}, 3);
  SetFocus(secret);
  play("Kw1&gQ");
  SetFocus(plain);
  SetWindowText(plain, "Kw1&gQ");
  // With the focus gone none of the three fields shows a caret, which would otherwise make their
  // pictures differ.
  SetFocus(nullptr);
  pump();
  // Shows that the password was really typed; without this, a failure to take the keys would be
  // harder to tell from a drawing fault.
  ASSERT_EQ(textOf(secret), "Kw1&gQ");
  EXPECT_EQ(pixelsOf(secret), pixelsOf(stars));
  EXPECT_NE(pixelsOf(secret), pixelsOf(plain));
  // Another mask character is drawn instead when the program asks for one.
  SendMessage(stars, WM_SETTEXT, 0, platform::toFarPointer("######"));
  SendMessage(secret, EM_SETPASSWORDCHAR, '#', 0);
  pump();
  EXPECT_EQ(pixelsOf(secret), pixelsOf(stars));
}

TEST_F(ControlsTest, PasswordTextStaysOutOfTheWindowRecord) {
  HWND edit = make("EDIT", "initial", WS_BORDER | ES_PASSWORD, RECT{10, 10, 130, 30}, 1);
  SetFocus(edit);
  play("{END}xyz");
  ASSERT_EQ(textOf(edit), "initialxyz");
  // The general window record must not hold a second copy of the password, neither of the text
  // given at creation nor of what was typed later. The edit's own buffer answers when the text is
  // asked for.
  EXPECT_TRUE(user::find(edit)->text.empty());
}

TEST_F(ControlsTest, ChangeIsAnnouncedWithUpdateBeforeItIsShownAndChangeAfter) {
  HWND edit = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 107);
  SetFocus(edit);
  pump();
  const std::vector<std::uint32_t> before = pixelsOf(edit);
  std::vector<std::pair<WORD, bool>> seen;  // the code, and whether the screen had changed
  // Installed after the focus change, so that EN_SETFOCUS is not among the codes seen. The pixels
  // are compared inside the callback, because that shows what was on the screen at the moment of
  // each notification.
  onCommand = [&](const Notification& n) {
    if (n.id == 107) seen.emplace_back(n.code, pixelsOf(edit) != before);
  };
  play("a");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(EN_UPDATE, false));
  EXPECT_EQ(seen[1], std::make_pair(EN_CHANGE, true));
  // WM_SETTEXT is a change too, announced the same way.
  seen.clear();
  SetWindowText(edit, "");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, EN_UPDATE);
  EXPECT_EQ(seen[1].first, EN_CHANGE);
}

TEST_F(ControlsTest, FocusChangesAreNotified) {
  HWND first = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 104);
  HWND second = make("EDIT", "", WS_BORDER, RECT{10, 40, 130, 60}, 105);
  SetFocus(first);
  SetFocus(second);
  SetFocus(nullptr);
  // The first edit gains the focus and loses it to the second, and the second loses it when the
  // focus is set to no window.
  EXPECT_EQ(codesFrom(104), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
  EXPECT_EQ(codesFrom(105), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
  // The second edit heard of its focus after the first had lost it.
  ASSERT_EQ(notifications.size(), 4u);
  // Entry 1 is the first edit's loss and entry 2 the second edit's gain.
  EXPECT_EQ(notifications[1].id, 104);
  EXPECT_EQ(notifications[2].id, 105);
}

TEST_F(ControlsTest, SelectionMessages) {
  HWND edit = make("EDIT", "hello", WS_BORDER, RECT{10, 10, 130, 30}, 1);
  // In this 16-bit form the range is in lParam, with the start in the low word and the end in the
  // high word.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 4));
  EXPECT_EQ(selectionOf(edit), std::make_pair(1, 4));
  // Replaces "ell" in "hello", which gives "hippo", and leaves the caret behind the inserted text
  // at 1 + 3 = 4.
  SendMessage(edit, EM_REPLACESEL, 0, platform::toFarPointer("ipp"));
  EXPECT_EQ(textOf(edit), "hippo");
  EXPECT_EQ(selectionOf(edit), std::make_pair(4, 4));
  // An end of 0xFFFF means the end of the text, here 5.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  EXPECT_EQ(selectionOf(edit), std::make_pair(0, 5));
  // A start of 0xFFFF drops the selection, and the caret is then found at the end of the text.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));
  EXPECT_EQ(selectionOf(edit), std::make_pair(5, 5));
  // A range inside a double-byte character moves to its start.
  SetWindowText(edit, "\x82\xA0\x82\xA2");
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 3));
  // The text is two characters of two bytes each. Offsets 1 and 3 fall on their second bytes, so
  // they move back to 0 and 2.
  EXPECT_EQ(selectionOf(edit), std::make_pair(0, 2));
}

TEST_F(ControlsTest, GetTextCutsToTheBufferWithoutSplittingACharacter) {
  HWND edit = make("EDIT", "ab\x82\xA0" "c", 0, RECT{10, 10, 130, 30}, 1);
  // Filled with question marks, so the string comparison below passes only if the terminator was
  // really written.
  char buffer[4] = {'?', '?', '?', '?'};
  // Four bytes leave room for three of text. The third would be the first half of the double-byte
  // character, so the copy stops after two.
  EXPECT_EQ(GetWindowText(edit, buffer, 4), 2);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(GetWindowText(edit, buffer, 0), 0);
  // The full length counts bytes: two letters, two bytes of one character, and one letter.
  EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 5);
}

TEST_F(ControlsTest, MouseSelectsByPressAndDrag) {
  HWND edit = make("EDIT", "abcdefgh", WS_BORDER, RECT{10, 10, 200, 30}, 1);
  const RECT client = clientOnScreen(edit);
  const int y = (client.top + client.bottom) / 2;
  // One pixel inside the left edge, which puts the start of the selection before the first letter.
  send(host::Event{.type = host::EventType::kMouseMove, .x = client.left + 1, .y = y});
  send(host::Event{.type = host::EventType::kButtonDown, .x = client.left + 1, .y = y});
  pump();
  // Dragged past the field's end: the capture keeps the moves coming to the edit.
  send(host::Event{.type = host::EventType::kMouseMove, .x = client.right + 40, .y = y + 60});
  pump();
  // The pointer is past the right edge and well below the field, yet the selection reaches the end
  // of all eight letters.
  EXPECT_EQ(selectionOf(edit), std::make_pair(0, 8));
  send(host::Event{.type = host::EventType::kButtonUp, .x = client.right + 40, .y = y + 60});
  pump();
  // The press alone gave the edit the focus; the test never sets it.
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(selectionOf(edit), std::make_pair(0, 8));
  // The capture taken at the press has to be given back at the release, or later mouse input would
  // keep going to this edit.
  EXPECT_FALSE(GetCapture());
}

TEST_F(ControlsTest, MiddleButtonPastesNothing) {
  HWND edit = make("EDIT", "ab", WS_BORDER | ES_PASSWORD, RECT{10, 10, 130, 30}, 1);
  SetFocus(edit);
  click(centreOf(edit), host::MouseButton::kMiddle);
  EXPECT_EQ(textOf(edit), "ab");
  // The click gives the focus and nothing else: a paste would have added EN_UPDATE and EN_CHANGE.
  EXPECT_EQ(codesFrom(1), (std::vector<WORD>{EN_SETFOCUS}));
}

// Watches buffers being freed: each must be all zero by then.
struct ReleasedBuffers {
  // Shared by the whole process, so the test that uses the counts sets both to zero first.
  static inline int released = 0;
  static inline int dirty = 0;
  static void observe(std::span<const char> storage) {
    ++released;
    for (char byte : storage) {
      if (byte != 0) {
        // Counts a buffer once however many bytes are left in it, which is why the loop ends here.
        ++dirty;
        return;
      }
    }
  }
};

// An empty span passes too, so a check that uses this means something only where the span is known
// to have bytes.
bool allZero(std::span<const char> bytes) {
  for (char byte : bytes) {
    if (byte != 0) return false;
  }
  return true;
}

TEST_F(ControlsTest, BufferIsZeroAfterEmptyTextAndWipedWhenDestroyedOrReset) {
  ReleasedBuffers::released = ReleasedBuffers::dirty = 0;
  // Set before the edit exists. TearDown removes it again even if an assertion ends this test
  // early.
  user::controls::EditText::observeRelease(ReleasedBuffers::observe);
  HWND edit = make("EDIT", "", WS_BORDER | ES_PASSWORD, RECT{10, 10, 130, 30}, 1);
  SetFocus(edit);
  play("hunter2");
  std::span<const char> bytes = user::controls::editBufferOf(edit);
  // The span covers the whole storage, terminator included, and not just the text in use, so the
  // checks below also see bytes beyond the end of the text.
  ASSERT_EQ(bytes.size(), user::controls::EditText::kCapacity + 1);
  // Out of swap whenever the process may lock that much.
  rlimit lockable{};
  getrlimit(RLIMIT_MEMLOCK, &lockable);
  // Locking memory can be refused to an ordinary user with a small limit, so the lock is expected
  // only for root or where the limit is at least four times the buffer.
  if (geteuid() == 0 || lockable.rlim_cur >= 4 * bytes.size()) {
    EXPECT_TRUE(user::controls::editState(edit)->text.locked());
  }
  EXPECT_EQ(std::string(bytes.data(), 7), "hunter2");
  // Shorter text leaves nothing of the longer text behind it: taking three characters out of
  // the middle moves the tail left, and the three bytes it leaves behind are wiped, not only
  // the first of them overwritten by the terminator.
  SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 4));
  play("{BS}");
  // Removing offsets 1 to 4, the letters "unt", from "hunter2" leaves "her2". The bytes from
  // offset 4 on, which held the old tail, must be zero.
  EXPECT_EQ(std::string(user::controls::editBufferOf(edit).data(), 4), "her2");
  EXPECT_TRUE(allZero(user::controls::editBufferOf(edit).subspan(4)));
  // After the removal the caret stands at 1, so this takes the "h" and leaves the three bytes
  // "er2".
  play("{BS}");
  EXPECT_TRUE(allZero(user::controls::editBufferOf(edit).subspan(3)));
  SetWindowText(edit, "");
  EXPECT_TRUE(allZero(user::controls::editBufferOf(edit)));

  play("hunter2");
  DestroyWindow(edit);
  EXPECT_EQ(ReleasedBuffers::released, 1);
  // The handle no longer leads to any storage once its window is destroyed.
  EXPECT_TRUE(user::controls::editBufferOf(edit).empty());

  // The layer's reset frees the edits that it takes away without destroying them.
  edit = make("EDIT", "", WS_BORDER | ES_PASSWORD, RECT{10, 10, 130, 30}, 1);
  SetFocus(edit);
  play("swordfish");
  platform::resetLayer();
  // One buffer from the destroyed edit and one from the reset; neither may have held a byte other
  // than zero when it was released.
  EXPECT_EQ(ReleasedBuffers::released, 2);
  EXPECT_EQ(ReleasedBuffers::dirty, 0);
}

TEST_F(ControlsTest, EditTakesNoCharacterThatTheCodePageLacks) {
  HWND edit = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 1);
  SendMessage(edit, WM_CHAR, 'a', 0);
  // Two control codes and three bytes that are no characters by themselves. The letters sent
  // before and after show that the edit was taking input all along, so what is missing was
  // refused.
  for (WPARAM byte : {0x7F, 0x1B, 0x80, 0xA0, 0xFD}) SendMessage(edit, WM_CHAR, byte, 0);
  SendMessage(edit, WM_CHAR, 'b', 0);
  EXPECT_EQ(textOf(edit), "ab");
}

TEST_F(ControlsTest, DisabledEditIgnoresTypingAndGreysItsText) {
  HWND edit = make("EDIT", "text", WS_BORDER, RECT{10, 10, 130, 30}, 1);
  pump();
  // Black text must be there first, or its absence after the disabling would prove nothing.
  EXPECT_GT(countColor(edit, kBlack), 0);
  EnableWindow(edit, FALSE);
  // These messages go straight to the edit and pass by the host's input handling, so the edit
  // itself has to turn them away.
  SendMessage(edit, WM_CHAR, 'x', 0);
  SendMessage(edit, WM_KEYDOWN, VK_HOME, 0);
  pump();
  EXPECT_EQ(textOf(edit), "text");
  EXPECT_EQ(countColor(edit, kBlack), 0);
  EXPECT_GT(countColor(edit, kGrey), 0);
  click(centreOf(edit));
  EXPECT_NE(GetFocus(), edit);
}

TEST_F(ControlsTest, FocusedEditDrawsItsCaretAtTheTextsEnd) {
  HWND edit = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 1);
  pump();
  // An empty field without the focus has no black at all in its client area, so the black found
  // later is the caret's.
  EXPECT_EQ(countColor(edit, kBlack), 0);
  SetFocus(edit);
  pump();
  // An empty field shows only the caret: one column of black, two pixels in.
  RECT client;
  GetClientRect(edit, &client);
  const std::vector<std::uint32_t> pixels = pixelsOf(edit);
  int caretPixels = 0;
  for (int y = 0; y < client.bottom; ++y) {
    // The pixels are stored row by row, so y times the client width plus 2 picks the third column
    // of row y.
    caretPixels += pixels[std::size_t(y * client.right + 2)] == kBlack ? 1 : 0;
  }
  EXPECT_GT(caretPixels, 8);
  // All the black in the field lies in that one column, so nothing else was drawn.
  EXPECT_EQ(countColor(edit, kBlack), caretPixels);
}

TEST_F(ControlsTest, LongTextScrollsToKeepTheCaretInView) {
  // Sixty pixels wide, too narrow for the whole alphabet in this font, so showing the end means
  // scrolling.
  HWND edit = make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 70, 30}, 1);
  SetFocus(edit);
  play("abcdefghijklmnopqrstuvwxyz");
  const std::vector<std::uint32_t> atEnd = pixelsOf(edit);
  // The caret at the end is in view: the field's last columns hold the text's last letters.
  play("{HOME}");
  const std::vector<std::uint32_t> atStart = pixelsOf(edit);
  EXPECT_NE(atStart, atEnd);
  // A second field of the same size, given its text without typing, serves as the picture of an
  // unscrolled edit. It gets the focus so that both pictures include a caret.
  HWND start = make("EDIT", "abcdefghijklmnopqrstuvwxyz", WS_BORDER, RECT{10, 40, 70, 60}, 2);
  SetFocus(start);
  pump();
  EXPECT_EQ(pixelsOf(start), atStart);
  SetFocus(edit);
  play("{END}");
  // Going back to the end must scroll to exactly the same position as typing did.
  EXPECT_EQ(pixelsOf(edit), atEnd);
  EXPECT_EQ(textOf(edit), "abcdefghijklmnopqrstuvwxyz");
}

TEST_F(ControlsTest, EditIsAWhiteFieldInABlackBorder) {
  HWND edit = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 1);
  pump();
  const auto at = [&](int x, int y) { return host.screen().pixel(x, y) & 0xFFFFFF; };
  for (int x = 10; x < 130; ++x) {
    ASSERT_EQ(at(x, 10), kBlack) << x;
    ASSERT_EQ(at(x, 29), kBlack) << x;
  }
  for (int y = 10; y < 30; ++y) {
    ASSERT_EQ(at(10, y), kBlack) << y;
    ASSERT_EQ(at(129, y), kBlack) << y;
  }
  // The field is 120 by 20 with a one-pixel border on each side, which leaves 118 by 18, all of it
  // white.
  EXPECT_EQ(countColor(edit, kWhite), 118 * 18);
  EXPECT_EQ(at(9, 20), kFace);
}

// A label and its field side by side as a template places them, with one top and one height:
// the static draws its line at its top and the field one pixel inside its border, so the two
// lines lie level (two pixels apart at most: the border and that pixel) however tall the field.
TEST_F(ControlsTest, AFieldsLineLiesLevelWithItsLabelWhateverItsHeight) {
  // The first and last screen rows holding black inside the window's client area.
  const auto inkRows = [&](HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const std::vector<std::uint32_t> pixels = pixelsOf(window);
    // A value of -1 stands for no black found.
    int first = -1, last = -1;
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        if (pixels[std::size_t(y * client.right + x)] != kBlack) continue;
        if (first < 0) first = y;
        last = y;
      }
    }
    const int top = clientOnScreen(window).top;
    // Turned into screen rows, because the label has no border and the field has one, so their
    // client rows start at different heights.
    return std::pair{top + first, top + last};
  };
  int top = 10;
  // Empty on the first round; from then on it holds the distance measured for the previous height.
  std::optional<int> offset;
  for (const int height : {19, 22, 30, 40}) {
    SCOPED_TRACE(height);
    const auto row = [&](int left, int right) {
      return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right),
                  std::int16_t(top + height)};
    };
    // The capital reaches up and the "p" goes below the baseline, so the rows found span both the
    // upper and the lower part of a line.
    HWND label = make("STATIC", "Hp", SS_LEFT, row(10, 50), WORD(height));
    HWND field = make("EDIT", "Hp", WS_BORDER, row(50, 110), WORD(100 + height));
    pump();
    const auto [labelTop, labelBottom] = inkRows(label);
    const auto [fieldTop, fieldBottom] = inkRows(field);
    // A label without any black would give top - 1 and stop here.
    ASSERT_GE(labelTop, top);
    EXPECT_EQ(fieldBottom - fieldTop, labelBottom - labelTop) << "one line in one font";
    EXPECT_GE(fieldTop - labelTop, 0);
    EXPECT_LE(fieldTop - labelTop, 2);
    // The same wherever the field ends: its line does not move down as it grows.
    if (offset) {
      EXPECT_EQ(fieldTop - labelTop, *offset);
    }
    offset = fieldTop - labelTop;
    // Each pair goes below the last: the tops are 10, 39, 71 and 111, so the pictures do not
    // overlap and the last pair ends at 151.
    top += height + 10;
  }
}

TEST_F(ControlsTest, EditAnswersTheDialogManager) {
  HWND edit = make("EDIT", "", WS_BORDER, RECT{10, 10, 130, 30}, 1);
  // These flags tell a dialog that the edit takes characters and arrow keys itself and that its
  // text can be selected.
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0),
            DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
  EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0), font.value);
}

// ----- Buttons -----

TEST_F(ControlsTest, AutoCheckBoxTogglesOnClickAndSpaceAndNotifies) {
  HWND box = make("BUTTON", "&Password Protected", BS_AUTOCHECKBOX | WS_TABSTOP,
                  RECT{10, 10, 150, 26}, 108);
  click(centreOf(box));
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(GetFocus(), box);
  play("{SPACE}");
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(codesFrom(108), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
  // The check had turned before the parent heard of the click.
  std::vector<LRESULT> checkSeen;
  // The check is asked for through the handle that came with the notification, which shows that
  // this handle is the right one too.
  onCommand = [&](const Notification& n) { checkSeen.push_back(SendMessage(n.control, BM_GETCHECK, 0, 0)); };
  // The box was turned on by the first click and off by Space, so this click turns it on again.
  click(centreOf(box));
  EXPECT_EQ(checkSeen, (std::vector<LRESULT>{1}));
}

TEST_F(ControlsTest, PlainCheckBoxLeavesItsCheckToTheProgram) {
  HWND box = make("BUTTON", "Box", BS_CHECKBOX, RECT{10, 10, 150, 26}, 5);
  click(centreOf(box));
  // This style only reports the click. A program that wants the check to change must send
  // BM_SETCHECK itself.
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(codesFrom(5), (std::vector<WORD>{BN_CLICKED}));
}

struct CheckCase {
  DWORD style;
  WPARAM set;
  LRESULT got;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << "style " << c.style << " set to " << c.set;
}

class CheckMessages : public ControlsTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckMessages, SetAndGet) {
  HWND button = make("BUTTON", "B", GetParam().style, RECT{10, 10, 100, 30}, 3);
  SendMessage(button, BM_SETCHECK, GetParam().set, 0);
  EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), GetParam().got);
  // The low two bits of the state repeat the check; the pressed look has its own bit, 0x0004,
  // which later tests read.
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 3, GetParam().got);
}

// Setting 2 reads back as 1 because these boxes have two states. Push buttons keep no check, so
// they answer 0 after being set to 1.
INSTANTIATE_TEST_SUITE_P(Table, CheckMessages,
                         testing::Values(CheckCase{BS_AUTOCHECKBOX, 1, 1},
                                         CheckCase{BS_AUTOCHECKBOX, 0, 0},
                                         CheckCase{BS_AUTOCHECKBOX, 2, 1},
                                         CheckCase{BS_CHECKBOX, 1, 1},
                                         CheckCase{BS_PUSHBUTTON, 1, 0},
                                         CheckCase{BS_DEFPUSHBUTTON, 1, 0}));

TEST_F(ControlsTest, ButtonClicksOnlyWhenPressedAndReleasedInside) {
  HWND button = make("BUTTON", "OK", BS_PUSHBUTTON, RECT{10, 10, 70, 34}, IDOK);
  const POINT inside = centreOf(button);
  // A point on the bare parent window, well away from the button.
  const POINT outside{200, 200};
  // Pressed inside, dragged out: the capture keeps the moves coming, the look comes up.
  send(host::Event{.type = host::EventType::kMouseMove, .x = inside.x, .y = inside.y});
  send(host::Event{.type = host::EventType::kButtonDown, .x = inside.x, .y = inside.y});
  pump();
  EXPECT_EQ(GetCapture(), button);
  // Bit 0x0004 is the pressed look. It goes off while the pointer is outside, although the button
  // still holds the capture.
  EXPECT_NE(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0);
  send(host::Event{.type = host::EventType::kMouseMove, .x = outside.x, .y = outside.y});
  pump();
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0);
  send(host::Event{.type = host::EventType::kButtonUp, .x = outside.x, .y = outside.y});
  pump();
  EXPECT_FALSE(GetCapture());
  // Releasing outside cancels the click but must still end the capture, as the line before checks.
  EXPECT_TRUE(codesFrom(IDOK).empty());
  // Pressed outside and released inside is no click either.
  send(host::Event{.type = host::EventType::kButtonDown, .x = outside.x, .y = outside.y});
  send(host::Event{.type = host::EventType::kMouseMove, .x = inside.x, .y = inside.y});
  send(host::Event{.type = host::EventType::kButtonUp, .x = inside.x, .y = inside.y});
  pump();
  EXPECT_TRUE(codesFrom(IDOK).empty());
  click(inside);
  EXPECT_EQ(codesFrom(IDOK), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(notifications.back().control, button);
}

TEST_F(ControlsTest, SpaceClicksAPushButtonWhenItGoesUp) {
  HWND button = make("BUTTON", "Cancel", BS_PUSHBUTTON, RECT{10, 10, 70, 34}, IDCANCEL);
  SetFocus(button);
  // The press and the release are sent apart, since key() would send both and leave no moment to
  // look in between.
  send(host::Event{.type = host::EventType::kKeyDown, .virtualKey = VK_SPACE});
  pump();
  EXPECT_NE(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0);
  EXPECT_TRUE(codesFrom(IDCANCEL).empty());
  send(host::Event{.type = host::EventType::kKeyUp, .virtualKey = VK_SPACE});
  pump();
  EXPECT_EQ(codesFrom(IDCANCEL), (std::vector<WORD>{BN_CLICKED}));
  EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & 0x0004, 0);
}

TEST_F(ControlsTest, DisabledButtonsIgnoreInputAndGreyTheirText) {
  HWND button = make("BUTTON", "&Set Password...", BS_PUSHBUTTON, RECT{10, 10, 110, 34}, 109);
  HWND box = make("BUTTON", "WAVE(On/Off)", BS_AUTOCHECKBOX, RECT{10, 50, 140, 66}, 1002);
  pump();
  // Taken while the button is still enabled, so it includes both the outline and the black
  // caption.
  const int blackBefore = countColor(button, kBlack);
  EnableWindow(button, FALSE);
  EnableWindow(box, FALSE);
  pump();
  click(centreOf(button));
  click(centreOf(box));
  SetFocus(box);
  play("{SPACE}");
  // Mouse clicks, a focus request and Space together must not produce a single notification from a
  // disabled control.
  EXPECT_TRUE(notifications.empty());
  EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
  // Only the outline stays black; the text has gone grey.
  EXPECT_LT(countColor(button, kBlack), blackBefore);
  RECT client;
  GetClientRect(button, &client);
  // The outline has two rows and two columns, each without its corner pixels. For this button of
  // 100 by 24 that is 2 × 98 + 2 × 22 = 240, so one more black pixel would mean caption text that
  // is not grey.
  EXPECT_EQ(countColor(button, kBlack), 2 * (client.right - 2) + 2 * (client.bottom - 2));
  EXPECT_EQ(countColor(box, kBlack), 0);
  EXPECT_GT(countColor(box, kGrey), 0);
}

TEST_F(ControlsTest, SetStyleSwitchesBetweenDefaultAndPlainPushButton) {
  HWND button = make("BUTTON", "OK", BS_PUSHBUTTON, RECT{10, 10, 70, 34}, IDOK);
  EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  pump();
  const RECT client = clientOnScreen(button);
  const int y = (client.top + client.bottom) / 2;
  // A plain button has its white highlight directly inside the outline. The default style adds a
  // second black line there, which moves the highlight one pixel further in.
  EXPECT_EQ(host.screen().pixel(client.left + 1, y) & 0xFFFFFF, kWhite);
  // The new style is in wParam, and the TRUE in the low word of lParam asks for the button to be
  // redrawn.
  SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, MAKELPARAM(TRUE, 0));
  pump();
  EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // The low four bits of the window style hold the button's kind, so the change must be visible
  // there as well.
  EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & 0x0F, LONG(BS_DEFPUSHBUTTON));
  EXPECT_EQ(host.screen().pixel(client.left + 1, y) & 0xFFFFFF, kBlack);
  EXPECT_EQ(host.screen().pixel(client.left + 2, y) & 0xFFFFFF, kWhite);
}

TEST_F(ControlsTest, GroupBoxTakesNoInput) {
  HWND group = make("BUTTON", "Password Options", BS_GROUPBOX, RECT{10, 10, 200, 60}, 0xFFFF);
  EXPECT_EQ(SendMessage(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // The point lies inside the group box's rectangle, so the click really falls on it and has to be
  // ignored.
  click(POINT{100, 40});
  EXPECT_TRUE(notifications.empty());
  EXPECT_FALSE(GetCapture());
}

// The look of that time: a checked box is crossed from corner to corner of its inside, and a
// group box is one black line with the face on both sides of it.
TEST_F(ControlsTest, CheckedBoxIsCrossedAndGroupBoxIsOneBlackLine) {
  HWND box = make("BUTTON", "", BS_AUTOCHECKBOX, RECT{10, 10, 40, 23}, 1);
  SendMessage(box, BM_SETCHECK, 1, 0);
  make("BUTTON", "", BS_GROUPBOX, RECT{10, 40, 200, 100}, 2);
  pump();
  const auto at = [&](int x, int y) { return host.screen().pixel(x, y) & 0xFFFFFF; };
  // The box is 13 by 13 at (10, 10); its inside runs from (11, 11) to (21, 21).
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    // The two strokes meet the four inner corners: step 0 checks (11, 11) and (21, 11), and step
    // 10 checks (21, 21) and (11, 21).
    EXPECT_EQ(at(11 + i, 11 + i), kBlack);
    EXPECT_EQ(at(21 - i, 11 + i), kBlack);
  }
  // In row 12 the strokes are at columns 12 and 20, so column 16 lies between them.
  EXPECT_EQ(at(16, 12), kWhite) << "between the strokes";
  EXPECT_EQ(at(12, 16), kWhite);
  // An empty caption leaves the top line whole; its height is half the font's.
  TEXTMETRIC metrics{};
  HDC dc = GetDC(parent);
  // The metrics belong to whatever font is selected, so the controls' font goes in first, and the
  // previous one is put back before the context is released.
  const HFONT previous = SelectObject(dc, font);
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(parent, dc);
  const int line = 40 + metrics.tmHeight / 2;
  for (const int x : {20, 105, 190}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(at(x, line), kBlack);
    EXPECT_EQ(at(x, line - 1), kFace);
    EXPECT_EQ(at(x, line + 1), kFace);
    // The rectangle's bottom edge, 100, is excluded, so the last row drawn is 99. In the same way
    // the right side is drawn at 199.
    EXPECT_EQ(at(x, 99), kBlack);
    EXPECT_EQ(at(x, 98), kFace);
  }
  for (const int x : {10, 199}) EXPECT_EQ(at(x, 70), kBlack) << x;
  EXPECT_EQ(at(11, 70), kFace);
  EXPECT_EQ(at(198, 70), kFace);
}

// ----- Statics -----

TEST_F(ControlsTest, IconStaticDrawsTheExclamationIconAndSizesItself) {
  // Asked for at 20 by 20, the static takes the icon's 32 by 32 instead, even before it has been
  // given an icon.
  HWND icon = make("STATIC", "", SS_ICON, RECT{20, 20, 20, 20}, 108);
  RECT r;
  GetWindowRect(icon, &r);
  EXPECT_EQ(r.right - r.left, 32);
  EXPECT_EQ(r.bottom - r.top, 32);
  const HICON exclamation = LoadIcon(nullptr, IDI_EXCLAMATION);
  // The answer is the icon shown before, and a new static has none.
  EXPECT_FALSE(HICON(WORD(SendMessage(icon, STM_SETICON, exclamation.value, 0))));
  EXPECT_EQ(SendMessage(icon, STM_GETICON, 0, 0), exclamation.value);
  pump();
  const gdi::IconImage picture = gdi::stockIconImage(gdi::StockIcon::kExclamation);
  int compared = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::size_t i = std::size_t(y * 32 + x);
      // A mask bit that is set keeps the screen and inverts it by the icon's colour; black there
      // leaves the background as it was. A clear bit puts the icon's colour in its place.
      const std::uint32_t expected = picture.mask[i] ? (kFace ^ picture.color[i]) : picture.color[i];
      ASSERT_EQ(host.screen().pixel(20 + x, 20 + y) & 0xFFFFFF, expected) << x << "," << y;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 32 * 32);
  EXPECT_EQ(SendMessage(icon, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(ControlsTest, StopIconDiffersFromExclamation) {
  HWND icon = make("STATIC", "", SS_ICON, RECT{20, 20, 52, 52}, 108);
  SendMessage(icon, STM_SETICON, LoadIcon(nullptr, IDI_EXCLAMATION).value, 0);
  pump();
  const std::vector<std::uint32_t> exclamation = pixelsOf(icon);
  SendMessage(icon, STM_SETICON, LoadIcon(nullptr, IDI_HAND).value, 0);
  pump();
  EXPECT_NE(pixelsOf(icon), exclamation);
  // Red is searched for as well, because the pictures would also differ if the second icon were
  // not drawn at all.
  EXPECT_GT(countColor(icon, 0xFF0000), 100);
}

// A 32 × 32 icon of 8 bits with a 1-bit mask, as an icon group and its image resource.
struct TestIconModule {
  std::vector<BYTE> directory;
  std::vector<BYTE> image;
  std::vector<ResourceEntry> resources;

  TestIconModule() {
    // An icon's header gives twice the real height, here 64 for 32 rows, because the colour rows
    // and the mask rows are counted together. The 2 near the end says that the palette has two
    // entries and not the full 256 of 8-bit pixels.
    BITMAPINFOHEADER header{40, 32, 64, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    const BYTE* h = reinterpret_cast<const BYTE*>(&header);
    image.assign(h, h + sizeof header);
    // Palette entries are stored blue, green, red and a spare zero byte, so the first is red and
    // the second blue.
    const BYTE palette[8] = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};  // red, blue
    image.insert(image.end(), palette, palette + 8);
    // Rows bottom first: the top half red (index 0), the bottom half blue (index 1).
    for (int row = 0; row < 32; ++row) image.insert(image.end(), 32, BYTE(row < 16 ? 1 : 0));
    // The mask: the left 8 columns show the screen through, the rest is the picture.
    for (int row = 0; row < 32; ++row) {
      // One bit for each pixel makes four bytes for 32 columns, and the leftmost pixel is the
      // highest bit.
      const BYTE maskRow[4] = {0xFF, 0x00, 0x00, 0x00};
      image.insert(image.end(), maskRow, maskRow + 4);
    }
    // Three little-endian words come first: zero, type 1 for icons, and one entry. The entry
    // starts with 32 by 32, no colour count, a spare byte, one plane and 8 bits.
    directory = {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 8, 0};
    const auto size = std::uint32_t(image.size());
    // The image's size follows in four bytes, lowest first: 40 + 8 + 1024 + 128 = 1200, or 0x4B0,
    // gives B0 04 00 00.
    for (int i = 0; i < 4; ++i) directory.push_back(BYTE(size >> (8 * i)));
    // The entry ends with the id of its image. It must equal the id of the RT_ICON resource below,
    // as that is how the group leads to its picture.
    directory.push_back(7);
    directory.push_back(0);
    resources = {{RT_GROUP_ICON, MAKEINTRESOURCE(100), directory},
                 {RT_ICON, MAKEINTRESOURCE(7), image}};
  }
};

TEST_F(ControlsTest, ProgramIconIsDecodedFromItsIconGroup) {
  // Static, so the resource bytes stay in place for as long as the registered module may refer to
  // them.
  static TestIconModule module;
  const HINSTANCE instance = registerModule(ModuleDescription{.moduleName = "ICONTEST",
                                                              .resources = module.resources,
                                                              .strings = {},
                                                              .exports = {}});
  ASSERT_TRUE(instance);
  HWND icon = make("STATIC", "", SS_ICON, RECT{20, 20, 52, 52}, 1);
  SendMessage(icon, STM_SETICON, LoadIcon(instance, MAKEINTRESOURCE(100)).value, 0);
  pump();
  const auto at = [&](int x, int y) { return host.screen().pixel(20 + x, 20 + y) & 0xFFFFFF; };
  // Column 20 lies right of the eight masked columns, so the picture's own colours show: red in
  // the top half and blue in the bottom half, although the rows are stored bottom first.
  EXPECT_EQ(at(20, 2), 0xFF0000u);
  EXPECT_EQ(at(20, 30), 0x0000FFu);
  // Where the mask shows the screen through, the face colour is inverted by the colour.
  EXPECT_EQ(at(3, 2), kFace ^ 0xFF0000u);
}

TEST_F(ControlsTest, LeftTextWrapsAtWordsAndUnderlinesItsMnemonic) {
  HWND one = make("STATIC", "Password:", SS_LEFT, RECT{10, 10, 200, 60}, 1);
  HWND wrapped = make("STATIC",
                      "The screen saver you are using is password protected.  You must type in "
                      "the screen saver password to turn off the screen saver.",
                      SS_LEFT, RECT{10, 70, 150, 170}, 2);
  pump();
  const auto inkRows = [&](HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const std::vector<std::uint32_t> pixels = pixelsOf(window);
    int rows = 0;
    for (int y = 0; y < client.bottom; ++y) {
      bool ink = false;
      for (int x = 0; x < client.right; ++x) ink = ink || pixels[std::size_t(y * client.right + x)] == kBlack;
      rows += ink ? 1 : 0;
    }
    return rows;
  };
  TEXTMETRIC metrics;
  HDC dc = GetDC(one);
  // The metrics must describe the font the labels are drawn in, or the line heights below would
  // not fit.
  SelectObject(dc, font);
  GetTextMetrics(dc, &metrics);
  ReleaseDC(one, dc);
  EXPECT_LE(inkRows(one), metrics.tmHeight);
  // More rows with ink than three line heights can hold means that the text was broken into at
  // least four lines.
  EXPECT_GT(inkRows(wrapped), 3 * metrics.tmHeight);
  // A mnemonic's underline is ink below the text's baseline that the same text without it has
  // not.
  HWND plain = make("STATIC", "Old Password:", SS_LEFT, RECT{10, 180, 200, 200}, 3);
  HWND mnemonic = make("STATIC", "&Old Password:", SS_LEFT, RECT{10, 210, 200, 230}, 4);
  HWND noPrefix = make("STATIC", "&Old Password:", SS_LEFT | SS_NOPREFIX, RECT{10, 240, 200, 260}, 5);
  pump();
  // Ink is whatever differs from the face colour. A larger count than this plain label's shows the
  // added underline or, without prefix handling, the ampersand itself.
  const int plainInk = int(pixelsOf(plain).size()) - countColor(plain, kFace);
  EXPECT_GT(int(pixelsOf(mnemonic).size()) - countColor(mnemonic, kFace), plainInk);
  EXPECT_GT(int(pixelsOf(noPrefix).size()) - countColor(noPrefix, kFace), plainInk);
  // More ink alone would not tell the two labels apart; one has an underlined letter and the other
  // a visible ampersand.
  EXPECT_NE(pixelsOf(noPrefix), pixelsOf(mnemonic));
}

TEST_F(ControlsTest, DisabledStaticGreysItsText) {
  HWND label = make("STATIC", "&New Password:", SS_LEFT, RECT{10, 10, 200, 30}, 101);
  // Disabled before anything is pumped, so the label is looked at only after it was drawn in grey.
  EnableWindow(label, FALSE);
  pump();
  EXPECT_EQ(countColor(label, kBlack), 0);
  EXPECT_GT(countColor(label, kGrey), 0);
}

TEST_F(ControlsTest, ClassesAreFoundRegardlessOfCase) {
  EXPECT_TRUE(make("button", "a", BS_PUSHBUTTON, RECT{0, 0, 10, 10}, 1));
  EXPECT_TRUE(make("Edit", "a", 0, RECT{0, 0, 10, 10}, 2));
  EXPECT_TRUE(make("sTaTiC", "a", SS_LEFT, RECT{0, 0, 10, 10}, 3));
}

// ----- The panel to look at -----

fs::path programFolder() {
  std::error_code error;
  // The link leads to the running test program itself. If it cannot be read, the current folder is
  // used instead.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path();
}

// These three pin the pictures taken below. When a control is meant to look different, look at the
// new PNG files first, then take over the values that the failing checks print in hex.
constexpr std::uint64_t kPanelHash = 0xDDF54693C35DE020u;
constexpr std::uint64_t kButtonFocusHash = 0x3740AA00867C0B77u;
constexpr std::uint64_t kEditFocusHash = 0xD3FAEA57AE2E3D5Du;

// Every control in each of its states, written as controls.png into $KAVRIN_SCREENSHOT_DIR
// (else beside this program) for a person to look at.
TEST_F(ControlsTest, Screenshot) {
  // Takes a position and a size, while make() wants edges, so the layout below can be read as
  // left, top, width and height.
  const auto at = [](int x, int y, int w, int h) {
    return RECT{std::int16_t(x), std::int16_t(y), std::int16_t(x + w), std::int16_t(y + h)};
  };
  make("BUTTON", "OK", BS_PUSHBUTTON, at(10, 10, 60, 24), 10);
  make("BUTTON", "OK", BS_DEFPUSHBUTTON, at(80, 10, 60, 24), 11);
  HWND focused = make("BUTTON", "&Help", BS_PUSHBUTTON, at(150, 10, 60, 24), 12);
  HWND pressed = make("BUTTON", "Cancel", BS_PUSHBUTTON, at(220, 10, 60, 24), 13);
  HWND disabled = make("BUTTON", "&Set Password...", BS_PUSHBUTTON, at(290, 10, 100, 24), 14);

  make("BUTTON", "WAVE(On/Off)", BS_AUTOCHECKBOX, at(10, 44, 110, 16), 20);
  HWND checked = make("BUTTON", "&Password Protected", BS_AUTOCHECKBOX, at(130, 44, 130, 16), 21);
  HWND boxFocused = make("BUTTON", "Focused", BS_AUTOCHECKBOX, at(270, 44, 100, 16), 22);
  HWND boxPressed = make("BUTTON", "Pressed", BS_AUTOCHECKBOX, at(10, 66, 100, 16), 23);
  HWND boxDisabled = make("BUTTON", "Disabled", BS_AUTOCHECKBOX, at(130, 66, 100, 16), 24);

  make("BUTTON", "Password Options", BS_GROUPBOX, at(10, 90, 270, 46), 30);
  make("BUTTON", "&Set Password...", BS_PUSHBUTTON, at(170, 104, 100, 24), 31);
  make("BUTTON", "&Password Protected", BS_AUTOCHECKBOX, at(16, 110, 140, 16), 32);

  // Created with no size at all, as an icon static sets its own.
  HWND exclamation = make("STATIC", "", SS_ICON, at(10, 146, 0, 0), 40);
  HWND stop = make("STATIC", "", SS_ICON, at(50, 146, 0, 0), 41);
  make("STATIC",
       "The screen saver you are using is password protected.  You must type in the screen "
       "saver password to turn off the screen saver.",
       SS_LEFT, at(90, 146, 200, 56), 42);
  make("STATIC", "&Old Password:", SS_LEFT, at(10, 210, 100, 20), 43);
  HWND greyLabel = make("STATIC", "&New Password:", SS_LEFT, at(10, 236, 100, 20), 44);
  make("STATIC", "Centred", SS_CENTER, at(300, 146, 90, 16), 45);
  make("STATIC", "Right", SS_RIGHT, at(300, 166, 90, 16), 46);

  HWND editNormal = make("EDIT", "plain text", WS_BORDER | ES_AUTOHSCROLL, at(120, 210, 120, 20), 50);
  HWND editPassword = make("EDIT", "", WS_BORDER | ES_PASSWORD, at(250, 210, 120, 20), 51);
  HWND editDisabled = make("EDIT", "disabled", WS_BORDER, at(120, 236, 120, 20), 52);
  HWND editFocused = make("EDIT", "selected \x93\xFA\x96\x7B", WS_BORDER | ES_AUTOHSCROLL, at(250, 236, 120, 20), 53);
  make("EDIT", "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67", WS_BORDER,
       at(120, 262, 250, 20), 54);

  SendMessage(exclamation, STM_SETICON, LoadIcon(nullptr, IDI_EXCLAMATION).value, 0);
  SendMessage(stop, STM_SETICON, LoadIcon(nullptr, IDI_HAND).value, 0);
  SendMessage(checked, BM_SETCHECK, 1, 0);
  SendMessage(boxFocused, BM_SETCHECK, 1, 0);
  // Gives the pressed look by message, without the mouse, so no capture is taken and several
  // controls can be shown pressed at once.
  SendMessage(pressed, BM_SETSTATE, 1, 0);
  SendMessage(boxPressed, BM_SETSTATE, 1, 0);
  EnableWindow(disabled, FALSE);
  EnableWindow(boxDisabled, FALSE);
  // A disabled box ignores input but still obeys this message, so the picture can show a check in
  // grey.
  SendMessage(boxDisabled, BM_SETCHECK, 1, 0);
  EnableWindow(greyLabel, FALSE);
  EnableWindow(editDisabled, FALSE);
  // The focus is lent to the password field just for the typing; the next focus change gives it to
  // the check box for the first picture.
  SetFocus(editPassword);
  play("secret");
  SetFocus(boxFocused);
  pump();
  // The focus is one window's: the focused button and edit are drawn in turn.
  const char* folder = std::getenv("KAVRIN_SCREENSHOT_DIR");
  const fs::path dir = folder != nullptr ? fs::path(folder) : programFolder();
  // Kept as a copy, because the same screen is painted over for the two later pictures while this
  // one is still needed for its hash.
  const Surface panel = host.screen();
  // The files are written before any hash is compared, so a changed look still leaves its picture
  // to examine.
  ASSERT_TRUE(record::writeFile((dir / "controls.png").string(), record::encodePng(panel)));

  SetFocus(focused);
  pump();
  const Surface buttonFocus = host.screen();
  SetFocus(editFocused);
  // Selects the eight letters of "selected" and leaves the space and the two double-byte
  // characters after it unselected, so both ways of drawing text appear.
  SendMessage(editFocused, EM_SETSEL, 0, MAKELPARAM(0, 8));
  pump();
  const Surface editFocus = host.screen();
  ASSERT_TRUE(record::writeFile((dir / "controls_edit_focus.png").string(), record::encodePng(editFocus)));
  ASSERT_TRUE(record::writeFile((dir / "controls_button_focus.png").string(), record::encodePng(buttonFocus)));
  // The pictures as they were when a person last looked at them, with the tests' pinned
  // faces: a control drawn differently changes its picture's hash.
  EXPECT_EQ(PixelHash(panel), kPanelHash) << std::hex << PixelHash(panel);
  EXPECT_EQ(PixelHash(buttonFocus), kButtonFocusHash) << std::hex << PixelHash(buttonFocus);
  EXPECT_EQ(PixelHash(editFocus), kEditFocusHash) << std::hex << PixelHash(editFocus);
  std::optional<Surface> back;
  // Reads the file back to show that encoding and writing lost nothing, since the hashes above
  // look only at the surfaces in memory.
  ASSERT_TRUE(record::readPng((dir / "controls.png").string(), back));
  EXPECT_EQ(PixelHash(*back), PixelHash(panel)) << "the file holds the panel";
  // The password field still holds the real text, although the picture shows mask characters.
  EXPECT_EQ(textOf(editPassword), "secret");
  EXPECT_EQ(textOf(editNormal), "plain text");
}

}  // namespace
