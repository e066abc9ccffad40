// The keyboard's keys as xkbcommon reads them from the compositor's keymap (whatever
// installed it, a virtual keyboard's too): each key the platform's virtual key (keysym_vk.h)
// with the modifiers held and, on a press, its Latin-1 character as typed text. Keys already
// held when the focus arrives are never reported, and neither are their releases. No
// Wayland here, so that it is tested with a keymap of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/host/host.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace host {

class XkbKeys {
 public:
  XkbKeys();
  ~XkbKeys();
  XkbKeys(const XkbKeys&) = delete;
  XkbKeys& operator=(const XkbKeys&) = delete;

  // A keymap in xkbcommon's text format replaces the one in use; false when it does not
  // compile, and the old one stays.
  bool useKeymap(const char* text, std::size_t length);
  // The focus came (or went): whatever is held now was pressed for someone else.
  void focusChanged() { down_.clear(); }
  // `key` is an evdev code.
  void key(std::uint32_t key, bool pressed, std::deque<Event>& out);
  void modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                 std::uint32_t group);
  // A key reported pressed has not been released yet.
  bool keyDown() const { return !down_.empty(); }

 private:
  std::uint32_t unmodifiedKeysym(std::uint32_t keycode) const;

  xkb_context* context_;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  std::vector<std::uint32_t> down_;
};

}  // namespace host
