// The display hosts' two key tables give the platform's virtual keys; no key gives 0, since a
// key the platform has no code for must still end the saver. Their one button numbering gives
// the three buttons and nothing for the wheel, which must never end the saver.
#include <SDL_keycode.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/button_numbers.h"
#include "platform/host/sdl/sdl_keycode_vk.h"
#include "platform/host/keysym_vk.h"

namespace {

// One row for either table. The key is 32 bits wide because SDL sets bit 30 for keys without a
// character: SDLK_F1 is 0x4000003A.
struct KeyCase {
  std::uint32_t key;
  WORD virtualKey;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row as, say, "0xffbe
// gives 0x70" instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << std::hex << "0x" << c.key << " gives 0x" << c.virtualKey;
}

class KeysymTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeysymTable, GivesThePlatformsCode) {
  EXPECT_EQ(host::virtualKeyFromKeysym(GetParam().key), GetParam().virtualKey)
      << std::hex << "keysym 0x" << GetParam().key;
}

// Virtual keys have no case, so XK_a and XK_A both expect 'A'. Runs are checked at their ends: F1
// is 0x70 and F24 is 0x70 + 23 = 0x87, keypad 9 is 0x60 + 9 = 0x69. Keypad Home and Enter share
// the main keys' codes, and the last two rows expect the nonzero fallback 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysymTable,
    testing::Values(KeyCase{XK_a, 'A'}, KeyCase{XK_z, 'Z'}, KeyCase{XK_A, 'A'},
                    KeyCase{XK_0, '0'}, KeyCase{XK_9, '9'}, KeyCase{XK_F1, 0x70},
                    KeyCase{XK_F12, 0x7B}, KeyCase{XK_F24, 0x87}, KeyCase{XK_KP_0, 0x60},
                    KeyCase{XK_KP_9, 0x69}, KeyCase{XK_KP_Multiply, 0x6A},
                    KeyCase{XK_KP_Divide, 0x6F}, KeyCase{XK_KP_Home, 0x24},
                    KeyCase{XK_KP_Enter, 0x0D}, KeyCase{XK_Return, 0x0D},
                    KeyCase{XK_Escape, 0x1B}, KeyCase{XK_space, 0x20}, KeyCase{XK_Alt_L, 0x12},
                    KeyCase{XK_Control_R, 0x11}, KeyCase{XK_Shift_L, 0x10},
                    KeyCase{XK_Delete, 0x2E}, KeyCase{XK_semicolon, 0xBA},
                    KeyCase{XK_apostrophe, 0xDE}, KeyCase{XK_EuroSign, 0xFF},
                    KeyCase{XK_ISO_Level3_Shift, 0xFF}));

// Covers unassigned values and 0 (NoSymbol) too, but not the Unicode keysyms, which start above
// this range. ASSERT stops at the first failure, so a broken fallback does not report thousands of
// times.
TEST(KeysymTable, NoKeysymGivesZero) {
  for (std::uint32_t keysym = 0; keysym <= 0xFFFF; ++keysym) {
    ASSERT_NE(host::virtualKeyFromKeysym(keysym), 0) << std::hex << "keysym 0x" << keysym;
  }
}

// Meta counts as Alt, but the AltGr keysym does not, in step with its 0xFF in the table above.
TEST(KeysymTable, AltKeysAreAlt) {
  EXPECT_TRUE(host::keysymIsAlt(XK_Alt_L));
  EXPECT_TRUE(host::keysymIsAlt(XK_Alt_R));
  EXPECT_TRUE(host::keysymIsAlt(XK_Meta_L));
  EXPECT_FALSE(host::keysymIsAlt(XK_Control_L));
  EXPECT_FALSE(host::keysymIsAlt(XK_ISO_Level3_Shift));
}

class SdlKeycodeTable : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeycodeTable, GivesThePlatformsCode) {
  EXPECT_EQ(host::virtualKeyFromSdlKeycode(std::int32_t(GetParam().key)), GetParam().virtualKey)
      << std::hex << "key code 0x" << GetParam().key;
}

// SDL orders the keypad 1 to 9 and then 0, so KP_0 lies just after KP_9 and an offset counted from
// KP_0 would be wrong; hence the rows for 0, 1 and 9. SDLK_UNKNOWN is itself 0 and must still give
// a nonzero code.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeycodeTable,
    testing::Values(KeyCase{SDLK_a, 'A'}, KeyCase{SDLK_z, 'Z'}, KeyCase{SDLK_0, '0'},
                    KeyCase{SDLK_9, '9'}, KeyCase{std::uint32_t(SDLK_F1), 0x70},
                    KeyCase{std::uint32_t(SDLK_F12), 0x7B}, KeyCase{std::uint32_t(SDLK_KP_0), 0x60},
                    KeyCase{std::uint32_t(SDLK_KP_1), 0x61}, KeyCase{std::uint32_t(SDLK_KP_9), 0x69},
                    KeyCase{std::uint32_t(SDLK_KP_MULTIPLY), 0x6A},
                    KeyCase{std::uint32_t(SDLK_LALT), 0x12}, KeyCase{SDLK_RETURN, 0x0D},
                    KeyCase{SDLK_ESCAPE, 0x1B}, KeyCase{SDLK_SEMICOLON, 0xBA},
                    KeyCase{std::uint32_t(SDLK_UNKNOWN), 0xFF},
                    KeyCase{std::uint32_t(SDLK_AUDIOPLAY), 0xFF}));

// X and SDL agree on 1, 2 and 3 as left, middle and right, so one function serves both hosts.
TEST(ButtonNumbers, GiveTheThreeButtonsAndNothingElse) {
  EXPECT_EQ(host::buttonOfNumber(1), host::MouseButton::kLeft);
  EXPECT_EQ(host::buttonOfNumber(2), host::MouseButton::kMiddle);
  EXPECT_EQ(host::buttonOfNumber(3), host::MouseButton::kRight);
  // X's wheel steps (4 to 7) and SDL's extra buttons (4 and 5), and no button at all.
  for (const unsigned number : {0U, 4U, 5U, 6U, 7U, 8U}) {
    // The answer must be an empty optional, not a default button, or a wheel step would count as a
    // press.
    EXPECT_FALSE(host::buttonOfNumber(number).has_value()) << "button " << number;
  }
}

}  // namespace
