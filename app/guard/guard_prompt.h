// The guard's own password prompt, for when no saver can be kept running: a line of Xlib text
// in the cover window and a star per typed character. Enter hands the typed bytes over,
// Escape and a refusal clear them, Backspace takes one back. The typed bytes live in a fixed
// buffer that is cleared after every use.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstddef>

#include "platform/host/host.h"

namespace guard {

class GuardPrompt {
 public:
  // `limit` is the longest password a field takes; more typed bytes are dropped.
  GuardPrompt(Display* display, int limit);
  ~GuardPrompt();
  GuardPrompt(const GuardPrompt&) = delete;
  GuardPrompt& operator=(const GuardPrompt&) = delete;

  bool shown() const { return window_ != None; }
  // Shows in `window` (the cover, `width` x `height`) from now on.
  void show(Window window, int width, int height);
  // On `display` from now on, the last one being lost; show() again puts it up.
  void moveTo(Display* display);
  // Draws it again: the cover may have been drawn over.
  void draw();
  // True when what it shows changed since it was last drawn: keys change it without drawing,
  // so that a flood of them costs one drawing per turn of the caller's loop.
  bool changed() const { return changed_; }

  // True when the event was Enter: typed() then holds what was typed.
  bool handle(const host::Event& event);
  const char* typed() const { return typed_.data(); }
  // The typed bytes are cleared and the prompt says the password was wrong.
  void refuse();

 private:
  void clear();

  Display* display_;
  std::size_t limit_;
  Window window_ = None;
  GC gc_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool refused_ = false;
  bool changed_ = false;
  std::array<char, 64> typed_{};
  std::size_t length_ = 0;
};

}  // namespace guard
