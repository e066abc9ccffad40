// The virtual key comes of the key's keysym without modifiers, as on X11 (lower-case letters;
// on the keypad the digits when Num Lock is on), so one table serves both hosts.
#include "platform/host/wayland/xkb_keys.h"

#include <string.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

#include "platform/host/keysym_vk.h"
#include "platform/host/latin1_text.h"

namespace host {
namespace {

// Evdev codes are keycodes less 8.
constexpr std::uint32_t kEvdevOffset = 8;

bool modifierActive(xkb_state* state, const char* name) {
  // xkbcommon answers -1 for a modifier the keymap does not have, hence the test for more than 0
  // and not for non-zero.
  return state != nullptr &&
         xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

bool onKeypad(std::uint32_t keysym) {
  return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9;
}

}  // namespace

XkbKeys::XkbKeys() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

XkbKeys::~XkbKeys() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

bool XkbKeys::useKeymap(const char* text, std::size_t length) {
  if (context_ == nullptr) return false;
  // The text ends at its first NUL or at `length`, whichever comes first, so a buffer without a
  // terminator is not read past its end. The old keymap and state are let go only after the new
  // text has compiled.
  xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, text, strnlen(text, length),
                                                  XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) return false;
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  // The new state starts with no modifiers and the first layout until the next modifiers() call.
  // down_ is left alone, so a key held across the change still gets its release reported.
  state_ = xkb_state_new(keymap_);
  return state_ != nullptr;
}

void XkbKeys::key(std::uint32_t key, bool pressed, std::deque<Event>& out) {
  // down_ is what pairs the events: a second press of a held key and a release without a reported
  // press add nothing. It is kept even without a keymap, so keyDown() stays right.
  const auto found = std::find(down_.begin(), down_.end(), key);
  if (pressed) {
    if (found != down_.end()) return;
    down_.push_back(key);
  } else {
    if (found == down_.end()) return;
    down_.erase(found);
  }
  const std::uint32_t keycode = key + kEvdevOffset;
  const std::uint32_t keysym = unmodifiedKeysym(keycode);
  Event event;
  event.type = pressed ? EventType::kKeyDown : EventType::kKeyUp;
  event.virtualKey = virtualKeyFromKeysym(keysym);
  // state_ changes only through modifiers(), so the press of Alt itself may not show there yet;
  // its keysym does.
  event.altDown = modifierActive(state_, XKB_MOD_NAME_ALT) || keysymIsAlt(keysym);
  event.shiftDown = modifierActive(state_, XKB_MOD_NAME_SHIFT);
  event.ctrlDown = modifierActive(state_, XKB_MOD_NAME_CTRL);
  out.push_back(event);
  if (!pressed || state_ == nullptr) return;
  std::uint32_t typed = xkb_state_key_get_utf32(state_, keycode);
  pushLatin1Text(typed, out);
  // It may have been a password's.
  explicit_bzero(&typed, sizeof typed);
}

void XkbKeys::modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                        std::uint32_t group) {
  // Wayland sends one effective group, not its depressed, latched and locked parts, so it goes in
  // as the locked layout and the other two stay 0.
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

std::uint32_t XkbKeys::unmodifiedKeysym(std::uint32_t keycode) const {
  if (state_ == nullptr) return XKB_KEY_NoSymbol;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
  const xkb_keysym_t* syms = nullptr;
  // Level 0 is the key without Shift, in the layout now active for it. `syms` points into the
  // keymap and is not freed; of several keysyms the first counts.
  if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms) < 1) {
    return XKB_KEY_NoSymbol;
  }
  std::uint32_t keysym = syms[0];
  // The keypad's second level holds its digits; Num Lock picks it.
  if (onKeypad(keysym) && modifierActive(state_, XKB_MOD_NAME_NUM) &&
      xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 1, &syms) > 0 &&
      onKeypad(syms[0])) {
    // With Num Lock on, a key whose first level is KP_Home and second KP_7 becomes KP_7. Both
    // levels must be keypad keysyms, or the first one stays.
    keysym = syms[0];
  }
  return keysym;
}

}  // namespace host
