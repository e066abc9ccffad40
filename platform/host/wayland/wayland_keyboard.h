// The seat's keyboard on our surfaces: its keymap, keys and modifiers handed to xkbcommon
// (xkb_keys.h), the focus's arrival and departure too, so that keys held before are ignored.
// The host asks whether a reported key is still down before it lets the surfaces go.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/host/host.h"
#include "platform/host/wayland/xkb_keys.h"

struct wl_seat;
struct wl_keyboard;

namespace host {

class WaylandKeyboard {
 public:
  WaylandKeyboard(wl_seat* seat, std::deque<Event>& input);
  ~WaylandKeyboard();
  WaylandKeyboard(const WaylandKeyboard&) = delete;
  WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

  bool keyDown() const { return keys_.keyDown(); }

  // Called by the listeners.
  void keymap(std::uint32_t format, int fd, std::uint32_t size);
  void focusChanged() { keys_.focusChanged(); }
  void key(std::uint32_t key, bool pressed) { keys_.key(key, pressed, input_); }
  void modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t group) {
    keys_.modifiers(depressed, latched, locked, group);
  }

 private:
  wl_keyboard* keyboard_;
  std::deque<Event>& input_;
  XkbKeys keys_;
};

}  // namespace host
