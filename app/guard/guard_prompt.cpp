// White text on black in the server's default font, in the middle of the cover.
#include "app/guard/guard_prompt.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/host/virtual_keys.h"
#include "platform/user/controls/typed_text.h"

namespace guard {
namespace {

// Key events edit a fixed byte buffer and only mark the prompt as changed; the caller's loop then
// calls draw(), which repaints everything from that state. Enter leaves the buffer intact for the
// caller to check through typed(), and a mismatch comes back through refuse().
constexpr char kAsk[] = "The screen is locked. Type the password and press Enter.";
constexpr char kWrong[] = "That password is not correct. Try again.";

}  // namespace

// The last byte of the buffer is never typed into, so typed() stays zero-terminated: a limit of
// 100 becomes 63.
GuardPrompt::GuardPrompt(Display* display, int limit)
    : display_(display), limit_(std::min(std::size_t(limit), sizeof typed_ - 1)) {}

GuardPrompt::~GuardPrompt() {
  clear();
  if (gc_ != nullptr) XFreeGC(display_, gc_);
}

// Also called while already shown, after a resize or for a new cover window, so the previous
// graphics context is freed first.
void GuardPrompt::show(Window window, int width, int height) {
  if (gc_ != nullptr) XFreeGC(display_, gc_);
  window_ = window;
  width_ = width;
  height_ = height;
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  draw();
}

void GuardPrompt::moveTo(Display* display) {
  // The graphics context went with the lost connection.
  gc_ = nullptr;
  display_ = display;
}

void GuardPrompt::draw() {
  // Between moveTo() and the next show() the window is still set but no context exists.
  if (!shown() || gc_ == nullptr) return;
  changed_ = false;
  const int screen = DefaultScreen(display_);
  XSetForeground(display_, gc_, BlackPixel(display_, screen));
  XFillRectangle(display_, window_, gc_, 0, 0, unsigned(width_), unsigned(height_));
  XSetForeground(display_, gc_, WhitePixel(display_, screen));
  // Centres a 400-pixel line; the box below adds 4 pixels on either side.
  const int left = width_ / 2 - 200;
  const int top = height_ / 2 - 20;
  const char* line = refused_ ? kWrong : kAsk;
  XDrawString(display_, window_, gc_, left, top, line, int(std::strlen(line)));
  const std::string stars(length_, '*');
  XDrawString(display_, window_, gc_, left, top + 30, stars.data(), int(stars.size()));
  XDrawRectangle(display_, window_, gc_, left - 4, top + 14, 408, 22);
  XFlush(display_);
}

bool GuardPrompt::handle(const host::Event& event) {
  if (event.type == host::EventType::kKeyDown) {
    switch (event.virtualKey) {
      case host::vk::kReturn:
        return true;
      case host::vk::kEscape:
        clear();
        break;
      case host::vk::kBack:
        // Zeroing the byte keeps typed() terminated at the new length.
        if (length_ > 0) typed_[--length_] = '\0';
        break;
      // Other keys count only through their kText event.
      default:
        return false;
    }
    changed_ = true;
    return false;
  }
  if (event.type != host::EventType::kText) return false;
  char text[sizeof event.text + 1] = {};
  std::memcpy(text, event.text, sizeof event.text);
  std::string bytes = user::typedCharacterInCodePage(text);
  explicit_bzero(text, sizeof text);
  // A character that does not fit whole is dropped; the refusal text stays until one is accepted.
  if (!bytes.empty() && length_ + bytes.size() <= limit_) {
    std::memcpy(&typed_[length_], bytes.data(), bytes.size());
    length_ += bytes.size();
    refused_ = false;
  }
  explicit_bzero(bytes.data(), bytes.size());
  changed_ = true;
  return false;
}

void GuardPrompt::refuse() {
  clear();
  refused_ = true;
  changed_ = true;
}

void GuardPrompt::clear() {
  explicit_bzero(typed_.data(), typed_.size());
  length_ = 0;
}

}  // namespace guard
