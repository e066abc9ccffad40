// SDL key codes to the platform's virtual keys, for displays where SDL delivers the keys.
// Printable keys come as their characters, the rest through the same names as keysym_vk.cpp.
#include "platform/host/sdl/sdl_keycode_vk.h"

#include <SDL_keycode.h>

#include <utility>

#include "platform/host/virtual_keys.h"

namespace host {
namespace {

// Maps a key code by arithmetic where SDL's codes and the virtual keys both run in sequence, and
// by a linear search of a table of pairs for the rest. Several codes may share one virtual key, as
// left and right Shift do, so the mapping cannot be reversed. A code found in neither way still
// gets a catch-all value.
constexpr std::pair<SDL_Keycode, WORD> kNamedKeys[] = {
    {SDLK_BACKSPACE, vk::kBack},    {SDLK_TAB, vk::kTab},
    {SDLK_CLEAR, vk::kClear},       {SDLK_RETURN, vk::kReturn},
    {SDLK_KP_ENTER, vk::kReturn},   {SDLK_LSHIFT, vk::kShift},
    {SDLK_RSHIFT, vk::kShift},      {SDLK_LCTRL, vk::kControl},
    {SDLK_RCTRL, vk::kControl},     {SDLK_LALT, vk::kMenu},
    {SDLK_RALT, vk::kMenu},         {SDLK_PAUSE, vk::kPause},
    {SDLK_CAPSLOCK, vk::kCapital},  {SDLK_ESCAPE, vk::kEscape},
    {SDLK_SPACE, vk::kSpace},       {SDLK_PAGEUP, vk::kPrior},
    {SDLK_PAGEDOWN, vk::kNext},     {SDLK_END, vk::kEnd},
    {SDLK_HOME, vk::kHome},         {SDLK_LEFT, vk::kLeft},
    {SDLK_UP, vk::kUp},             {SDLK_RIGHT, vk::kRight},
    {SDLK_DOWN, vk::kDown},         {SDLK_PRINTSCREEN, vk::kSnapshot},
    {SDLK_INSERT, vk::kInsert},     {SDLK_DELETE, vk::kDelete},
    {SDLK_NUMLOCKCLEAR, vk::kNumLock}, {SDLK_SCROLLLOCK, vk::kScroll},
    {SDLK_KP_MULTIPLY, vk::kMultiply}, {SDLK_KP_PLUS, vk::kAdd},
    {SDLK_KP_MINUS, vk::kSubtract}, {SDLK_KP_PERIOD, vk::kDecimal},
    {SDLK_KP_DIVIDE, vk::kDivide},  {SDLK_SEMICOLON, vk::kOemSemicolon},
    {SDLK_EQUALS, vk::kOemPlus},    {SDLK_COMMA, vk::kOemComma},
    {SDLK_MINUS, vk::kOemMinus},    {SDLK_PERIOD, vk::kOemPeriod},
    {SDLK_SLASH, vk::kOemSlash},    {SDLK_BACKQUOTE, vk::kOemBackquote},
    {SDLK_LEFTBRACKET, vk::kOemOpenBracket}, {SDLK_BACKSLASH, vk::kOemBackslash},
    {SDLK_RIGHTBRACKET, vk::kOemCloseBracket}, {SDLK_QUOTE, vk::kOemQuote},
};

}  // namespace

WORD virtualKeyFromSdlKeycode(std::int32_t keycode) {
  // SDL names letter keys by their lower-case characters, while virtual keys use the capitals:
  // SDLK_c is 2 past SDLK_a and gives 'C'. Digits need no shift, as both sides use the character's
  // code.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return WORD('A' + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return WORD(keycode);
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return WORD(vk::kF1 + (keycode - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so it cannot join this run and has its own test below.
  // Keypad 3 gives kNumpad0 + 1 + 2.
  if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
    return WORD(vk::kNumpad0 + 1 + (keycode - SDLK_KP_1));
  }
  if (keycode == SDLK_KP_0) return vk::kNumpad0;
  for (const auto& [code, key] : kNamedKeys) {
    if (code == keycode) return key;
  }
  return vk::kOther;
}

}  // namespace host
