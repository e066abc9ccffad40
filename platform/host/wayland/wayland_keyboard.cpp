// The keymap comes as a memory file the compositor shares: mapped for reading, compiled, and
// let go at once.
#include "platform/host/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace host {
namespace {

// Each wl_keyboard event reaches a plain function that gets the WaylandKeyboard back from the
// listener's data pointer and forwards to it. The keymap, focus, keys and modifiers all end in its
// XkbKeys, which turns keys into Events on the queue given at construction. The listener and the
// queue are held by bare address and reference, so events may be dispatched only while both the
// object and the queue live.
WaylandKeyboard& keyboardOf(void* data) { return *static_cast<WaylandKeyboard*>(data); }

void onKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
  keyboardOf(data).keymap(format, fd, size);
}

void onEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
  keyboardOf(data).focusChanged();
}

void onLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
  keyboardOf(data).focusChanged();
}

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

}  // namespace

WaylandKeyboard::WaylandKeyboard(wl_seat* seat, std::deque<Event>& input)
    : keyboard_(wl_seat_get_keyboard(seat)), input_(input) {
  wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
  // Keyboards bound at an older version have no release request, so there only the client's proxy
  // is destroyed.
  if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(keyboard_);
  } else {
    wl_keyboard_destroy(keyboard_);
  }
}

void WaylandKeyboard::keymap(std::uint32_t format, int fd, std::uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    return;
  }
  // The mapping outlives the descriptor, which is therefore closed before the result is looked at.
  // A size of 0 makes mmap fail, and the keymap in use stays.
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (text == MAP_FAILED) return;
  keys_.useKeymap(static_cast<const char*>(text), size);
  munmap(text, size);
}

}  // namespace host
