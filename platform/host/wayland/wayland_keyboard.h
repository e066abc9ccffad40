// The seat's keyboard on our surfaces: the compositor's keymap (whatever installed it, a
// virtual keyboard's too) read by xkbcommon, each key turned into the platform's virtual key
// (keysym_vk.h) with the modifiers held and, on a press, its Latin-1 character as typed
// text. Keys already held when the focus arrives are never reported, and neither are their
// releases; the host asks whether a reported key is still down before it lets the surfaces go.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/host/host.h"

struct wl_seat;
struct wl_keyboard;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace host {

class WaylandKeyboard {
 public:
  WaylandKeyboard(wl_seat* seat, std::deque<Event>& input);
  ~WaylandKeyboard();
  WaylandKeyboard(const WaylandKeyboard&) = delete;
  WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

  // A key reported pressed has not been released yet.
  bool keyDown() const { return !down_.empty(); }

  // Called by the listeners.
  void keymap(std::uint32_t format, int fd, std::uint32_t size);
  void entered();
  void left() { down_.clear(); }
  void key(std::uint32_t key, bool pressed);
  void modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t group);

 private:
  std::uint32_t unmodifiedKeysym(std::uint32_t keycode) const;
  void typedText(std::uint32_t keycode);

  wl_keyboard* keyboard_;
  std::deque<Event>& input_;
  xkb_context* context_;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  // Evdev codes reported pressed.
  std::vector<std::uint32_t> down_;
};

}  // namespace host
