// Keys through the compositor's keymap: the platform's virtual keys of the unshifted keysym,
// the modifiers held, Latin-1 text on presses; keys held before the focus came are never
// reported, nor their releases, and a reported key counts as down until it is let go.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "platform/host/virtual_keys.h"
#include "platform/host/wayland/xkb_keys.h"

namespace {

using host::Event;
using host::EventType;

// A keymap's text as a compositor hands it over, compiled here from the layout's names.
std::string keymapText(const char* layout) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{nullptr, nullptr, layout, nullptr, nullptr};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  std::string text;
  if (keymap != nullptr) {
    char* made = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    text = made;
    free(made);
  }
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  return text;
}

// Modifier masks of the US keymap's real modifiers (Shift, Control, Mod1 = Alt, Mod2 = Num Lock).
constexpr std::uint32_t kShiftMask = 1u << 0;
constexpr std::uint32_t kControlMask = 1u << 2;
constexpr std::uint32_t kNumLockMask = 1u << 4;

class XkbKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string text = keymapText("us");
    ASSERT_FALSE(text.empty()) << "no xkb data to compile the us keymap";
    ASSERT_TRUE(keys_.useKeymap(text.c_str(), text.size() + 1));
  }
  std::deque<Event> press(std::uint32_t key) { return send(key, true); }
  std::deque<Event> release(std::uint32_t key) { return send(key, false); }
  std::deque<Event> send(std::uint32_t key, bool pressed) {
    std::deque<Event> out;
    keys_.key(key, pressed, out);
    return out;
  }
  host::XkbKeys keys_;
};

TEST_F(XkbKeysTest, GivesTheVirtualKeyOfTheUnshiftedKeysym) {
  struct Case {
    const char* name;
    std::uint32_t key;
    std::uint32_t locked;
    WORD virtualKey;
  };
  const Case cases[] = {
      {"a letter", KEY_A, 0, 'A'},
      {"a digit", KEY_7, 0, '7'},
      {"Escape", KEY_ESC, 0, host::vk::kEscape},
      {"Return", KEY_ENTER, 0, host::vk::kReturn},
      {"F5", KEY_F5, 0, host::vk::kF1 + 4},
      {"keypad 1 with Num Lock on", KEY_KP1, kNumLockMask, host::vk::kNumpad0 + 1},
      {"keypad 1 with Num Lock off", KEY_KP1, 0, host::vk::kEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys_.modifiers(0, 0, c.locked, 0);
    const std::deque<Event> down = press(c.key);
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.front().type, EventType::kKeyDown);
    EXPECT_EQ(down.front().virtualKey, c.virtualKey);
    const std::deque<Event> up = release(c.key);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up.front().type, EventType::kKeyUp);
    EXPECT_EQ(up.front().virtualKey, c.virtualKey);
  }
}

TEST_F(XkbKeysTest, TypesTheCharacterWithTheModifiersHeld) {
  keys_.modifiers(kShiftMask, 0, 0, 0);
  std::deque<Event> out = press(KEY_A);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].virtualKey, 'A');
  EXPECT_TRUE(out[0].shiftDown);
  EXPECT_EQ(out[1].type, EventType::kText);
  EXPECT_STREQ(out[1].text, "A");
  release(KEY_A);

  keys_.modifiers(0, 0, 0, 0);
  out = press(KEY_A);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_STREQ(out[1].text, "a");
  release(KEY_A);

  // Control makes a control character, which types nothing.
  keys_.modifiers(kControlMask, 0, 0, 0);
  out = press(KEY_A);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].ctrlDown);
  release(KEY_A);

  // Keys without a character type nothing either.
  keys_.modifiers(0, 0, 0, 0);
  EXPECT_EQ(press(KEY_ESC).size(), 1u);
}

TEST_F(XkbKeysTest, AltIsHeldOnTheAltKeyItself) {
  const std::deque<Event> out = press(KEY_LEFTALT);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].virtualKey, host::vk::kMenu);
  EXPECT_TRUE(out[0].altDown);
}

TEST_F(XkbKeysTest, KeysHeldBeforeTheFocusCameAreNotReported) {
  press(KEY_ENTER);
  keys_.focusChanged();
  EXPECT_FALSE(keys_.keyDown());
  EXPECT_TRUE(release(KEY_ENTER).empty()) << "a release of a key pressed for someone else";
}

TEST_F(XkbKeysTest, AReportedKeyIsDownUntilItIsLetGo) {
  press(KEY_ESC);
  press(KEY_A);
  EXPECT_TRUE(keys_.keyDown());
  release(KEY_ESC);
  EXPECT_TRUE(keys_.keyDown());
  release(KEY_A);
  EXPECT_FALSE(keys_.keyDown());
  EXPECT_TRUE(release(KEY_A).empty()) << "a second release";
}

TEST_F(XkbKeysTest, AKeymapThatDoesNotCompileKeepsTheOneInUse) {
  const char broken[] = "xkb_keymap { this is no keymap";
  EXPECT_FALSE(keys_.useKeymap(broken, sizeof broken));
  const std::deque<Event> out = press(KEY_B);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.front().virtualKey, 'B');
}

}  // namespace
