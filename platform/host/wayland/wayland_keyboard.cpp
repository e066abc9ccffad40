// The virtual key comes of the key's keysym without modifiers, as on X11 (lower-case letters;
// on the keypad the digits when Num Lock is on), so one table serves both hosts.
#include "platform/host/wayland/wayland_keyboard.h"

#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

#include "platform/host/keysym_vk.h"
#include "platform/host/latin1_text.h"

namespace host {
namespace {

// Evdev codes are keycodes less 8.
constexpr std::uint32_t kEvdevOffset = 8;

WaylandKeyboard& keyboardOf(void* data) { return *static_cast<WaylandKeyboard*>(data); }

void onKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
  keyboardOf(data).keymap(format, fd, size);
}

void onEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
  keyboardOf(data).entered();
}

void onLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) { keyboardOf(data).left(); }

void onKey(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
           std::uint32_t state) {
  keyboardOf(data).key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
}

void onModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                 std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
  keyboardOf(data).modifiers(depressed, latched, locked, group);
}

void onRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

constexpr wl_keyboard_listener kKeyboardListener{onKeymap, onEnter,     onLeave,
                                                 onKey,    onModifiers, onRepeatInfo};

bool modifierActive(xkb_state* state, const char* name) {
  return state != nullptr &&
         xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
}

bool onKeypad(std::uint32_t keysym) {
  return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_9;
}

}  // namespace

WaylandKeyboard::WaylandKeyboard(wl_seat* seat, std::deque<Event>& input)
    : keyboard_(wl_seat_get_keyboard(seat)),
      input_(input),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
  wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
  if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(keyboard_);
  } else {
    wl_keyboard_destroy(keyboard_);
  }
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

void WaylandKeyboard::keymap(std::uint32_t format, int fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || context_ == nullptr) {
    close(fd);
    return;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (text == MAP_FAILED) return;
  xkb_keymap* keymap =
      xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size),
                                 XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return;
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = xkb_state_new(keymap_);
}

void WaylandKeyboard::entered() {
  // What was held before the focus came was pressed for someone else: its release is not ours.
  down_.clear();
}

void WaylandKeyboard::key(std::uint32_t key, bool pressed) {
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
  Event out;
  out.type = pressed ? EventType::kKeyDown : EventType::kKeyUp;
  out.virtualKey = virtualKeyFromKeysym(keysym);
  out.altDown = modifierActive(state_, XKB_MOD_NAME_ALT) || keysymIsAlt(keysym);
  out.shiftDown = modifierActive(state_, XKB_MOD_NAME_SHIFT);
  out.ctrlDown = modifierActive(state_, XKB_MOD_NAME_CTRL);
  input_.push_back(out);
  if (pressed) typedText(keycode);
}

void WaylandKeyboard::modifiers(std::uint32_t depressed, std::uint32_t latched,
                                std::uint32_t locked, std::uint32_t group) {
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

std::uint32_t WaylandKeyboard::unmodifiedKeysym(std::uint32_t keycode) const {
  if (state_ == nullptr) return XKB_KEY_NoSymbol;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
  const xkb_keysym_t* syms = nullptr;
  if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms) < 1) {
    return XKB_KEY_NoSymbol;
  }
  std::uint32_t keysym = syms[0];
  // The keypad's second level holds its digits; Num Lock picks it.
  if (onKeypad(keysym) && modifierActive(state_, XKB_MOD_NAME_NUM) &&
      xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 1, &syms) > 0 &&
      onKeypad(syms[0])) {
    keysym = syms[0];
  }
  return keysym;
}

void WaylandKeyboard::typedText(std::uint32_t keycode) {
  if (state_ == nullptr) return;
  std::uint32_t c = xkb_state_key_get_utf32(state_, keycode);
  pushLatin1Text(c, input_);
  // It may have been a password's.
  explicit_bzero(&c, sizeof c);
}

}  // namespace host
