// The drawn-over watch on the server DISPLAY names (present.sh runs it with the presenter's
// test): another client's drawing is found wherever it lands outside what the owner drew after
// it: before the owner's drawing, while the damage still holds the owner's, and after the
// owner's drawing was taken off; the owner's own drawing is never found.
// GoogleTest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on

#include <memory>
#include <span>
#include <vector>

#include "platform/host/x11/x11_drawn_over.h"
#include "platform/host/x11/x11_errors.h"

namespace {

using host::X11DrawnOver;

constexpr int kWidth = 120;
constexpr int kHeight = 80;

bool covers(const std::vector<RECT>& areas, const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      bool in = false;
      for (const RECT& a : areas) {
        in = in || (x >= a.left && x < a.right && y >= a.top && y < a.bottom);
      }
      if (!in) return false;
    }
  }
  return true;
}

class DrawnOverWatch : public testing::Test {
 protected:
  void SetUp() override {
    own_ = XOpenDisplay(nullptr);
    other_ = XOpenDisplay(nullptr);
    ASSERT_NE(own_, nullptr) << "no X display (DISPLAY is unset?)";
    ASSERT_NE(other_, nullptr);
    host::adoptConnection(own_);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    window_ = XCreateWindow(own_, DefaultRootWindow(own_), 0, 0, kWidth, kHeight, 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect,
                            &attributes);
    XMapRaised(own_, window_);
    ownGc_ = XCreateGC(own_, window_, 0, nullptr);
    otherGc_ = XCreateGC(other_, window_, 0, nullptr);
    XSync(own_, False);
    watch_ = std::make_unique<X11DrawnOver>(own_);
    watch_->watch(window_);
    // What the window held when the watch began (all of it, newly watched) is found first.
    settle();
    std::vector<RECT> first;
    watch_->collect(first);
  }
  void TearDown() override {
    watch_.reset();
    XFreeGC(other_, otherGc_);
    XCloseDisplay(other_);
    XDestroyWindow(own_, window_);
    XCloseDisplay(own_);
    host::releaseConnection(own_);
  }

  // The owner's drawing into `r`, sent, and told to the watch as a presenter does.
  void ownDraws(const RECT& r, bool tell = true) {
    XFillRectangle(own_, window_, ownGc_, r.left, r.top, unsigned(r.right - r.left),
                   unsigned(r.bottom - r.top));
    XFlush(own_);
    if (tell) told(r);
  }
  void told(const RECT& r) { watch_->drawn(std::span<const RECT>(&r, 1)); }
  void otherDraws(const RECT& r) {
    XFillRectangle(other_, window_, otherGc_, r.left, r.top, unsigned(r.right - r.left),
                   unsigned(r.bottom - r.top));
    XSync(other_, False);
  }
  // Everything sent has been answered, and the owner's events were handled as its pump does.
  void settle() {
    XSync(other_, False);
    XSync(own_, False);
    XEventsQueued(own_, QueuedAfterReading);
    while (QLength(own_) > 0) {
      XEvent event;
      XNextEvent(own_, &event);
      watch_->handle(event);
    }
  }

  Display* own_ = nullptr;
  Display* other_ = nullptr;
  Window window_ = 0;
  GC ownGc_ = nullptr;
  GC otherGc_ = nullptr;
  std::unique_ptr<X11DrawnOver> watch_;
};

TEST_F(DrawnOverWatch, AnotherClientsDrawingIsFoundWhereTheOwnerDidNotDrawAfterIt) {
  const RECT own{20, 10, 80, 50};
  struct Case {
    const char* name;
    RECT other;
    // When the other client draws: 0 before the owner's drawing, 1 after it reached the server
    // but before the owner told it, 2 after the owner told it.
    int when;
    RECT found;  // what must be found; empty for nothing
  };
  const Case cases[] = {
      {"before, apart", {90, 60, 110, 75}, 0, {90, 60, 110, 75}},
      {"before, overlapping", {70, 40, 100, 70}, 0, {80, 40, 100, 70}},
      {"before, inside: painted over", {30, 20, 40, 30}, 0, {0, 0, 0, 0}},
      {"while the damage holds the owner's, apart", {0, 60, 15, 79}, 1, {0, 60, 15, 79}},
      {"while the damage holds the owner's, overlapping", {10, 5, 30, 20}, 1, {10, 5, 30, 10}},
      {"after, inside", {30, 20, 40, 30}, 2, {30, 20, 40, 30}},
      {"after, overlapping", {70, 40, 100, 70}, 2, {70, 40, 100, 70}},
      {"after, apart", {100, 0, 120, 5}, 2, {100, 0, 120, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.when == 0) otherDraws(c.other);
    ownDraws(own, false);
    XSync(own_, False);
    if (c.when == 1) otherDraws(c.other);
    told(own);
    XSync(own_, False);
    if (c.when == 2) otherDraws(c.other);
    settle();
    std::vector<RECT> areas;
    const bool expected = c.found.right > c.found.left;
    EXPECT_EQ(watch_->collect(areas), expected);
    if (expected) {
      EXPECT_TRUE(covers(areas, c.found));
    }
    // The next frame starts clean.
    settle();
    std::vector<RECT> left;
    EXPECT_FALSE(watch_->collect(left));
  }
}

}  // namespace
