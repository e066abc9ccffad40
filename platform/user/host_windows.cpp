// The host's list of top-level windows, made from the z-order: visible windows that are not
// being destroyed, bottom first, with the title in UTF-8 and the caption's draggable part
// (the bar without its system-menu box).
#include "platform/user/host_windows.h"

#include <algorithm>

#include "platform/gdi/code_page.h"
#include "platform/user/non_client.h"
#include "platform/user/screen.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {


// The thresholds pick one to four bytes; each byte after the lead carries six bits. U+00E9 gives
// 0xC3 (0xC0 | 3), then 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

std::string titleInUtf8(const std::string& text) {
  std::string title;
  for (const gdi::TextChar& c : gdi::decodeText(text)) appendUtf8(title, c.code);
  return title;
}

// Uses the coordinates of windowRect; an empty rectangle means there is nothing to drag.
// WS_CAPTION is two bits, so the whole mask is compared: a plain border sets just one of them.
RECT draggableCaption(const Window& w) {
  if ((w.style & WS_CAPTION) != WS_CAPTION) return RECT{};
  const int frame = frameInsets(w.style, w.exStyle).left;
  // The caption's bar without the line under it.
  const int bar = captionHeight() - borderWidth();
  const RECT& r = w.windowRect;
  int left = r.left + frame;
  // The system-menu box is taken to be as wide as the bar is high.
  if ((w.style & WS_SYSMENU) != 0) left += bar;
  const int top = r.top + frame;
  // A window too narrow for its box gets zero width, not a right edge left of the left one: with
  // left 34 and r.right - frame 26, both become 34.
  return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(std::max(left, r.right - frame)),
              std::int16_t(top + bar)};
}

const Window* shownOnHost(HWND handle) {
  const Window* w = find(handle);
  return w != nullptr && (w->style & WS_VISIBLE) != 0 && !w->destroying ? w : nullptr;
}

std::vector<host::HostWindow> visibleWindows() {
  std::vector<host::HostWindow> windows;
  for (HWND handle : state().zOrder) {
    if (const Window* w = shownOnHost(handle)) {
      windows.push_back(host::HostWindow{handle.value, w->windowRect, titleInUtf8(w->text),
                                         draggableCaption(*w), state().active == handle});
    }
  }
  return windows;
}

// Whether the host was last told of the windows as they are now. Asked before every message
// is taken, so it compares in place and makes nothing; titles by the text they came from.
bool hostToldOfWindows(const UserState& s) {
  if (s.covered != s.hostWindowsCovered) return false;
  std::size_t told = 0;
  for (HWND handle : s.zOrder) {
    const Window* w = shownOnHost(handle);
    if (w == nullptr) continue;
    if (told == s.hostWindows.size()) return false;
    const host::HostWindow& window = s.hostWindows[told];
    if (window.id != handle.value || !(window.rect == w->windowRect) ||
        !(window.caption == draggableCaption(*w)) || window.active != (s.active == handle) ||
        s.hostWindowTexts[told] != w->text) {
      return false;
    }
    ++told;
  }
  return told == s.hostWindows.size();
}

std::vector<std::string> visibleTexts() {
  std::vector<std::string> texts;
  for (HWND handle : state().zOrder) {
    if (const Window* w = shownOnHost(handle)) texts.push_back(w->text);
  }
  return texts;
}

}  // namespace

void arrangeHostWindows() {
  UserState& s = state();
  if (hostToldOfWindows(s)) return;
  std::vector<host::HostWindow> windows = visibleWindows();
  s.hostWindowTexts = visibleTexts();
  if (windows == s.hostWindows && s.covered == s.hostWindowsCovered) return;
  // A host window shown anew, or after the cover went, starts without pixels.
  for (const host::HostWindow& window : windows) {
    const bool shown = !s.hostWindowsCovered &&
                       std::any_of(s.hostWindows.begin(), s.hostWindows.end(),
                                   [&](const host::HostWindow& old) {
                                     return old.id == window.id && old.rect == window.rect;
                                   });
    if (!shown) damageScreen(window.rect);
  }
  s.hostWindows = std::move(windows);
  s.hostWindowsCovered = s.covered;
  host::current().arrangeWindows(s.hostWindows);
}

HWND hostWindowHandle(std::uint32_t id) {
  const HWND handle{WORD(id)};
  const Window* w = shownOnHost(handle);
  return w != nullptr && id <= 0xFFFF && isTopLevel(*w) ? handle : HWND();
}

void hostWindowMoved(std::uint32_t id, int x, int y) {
  const HWND handle = hostWindowHandle(id);
  const Window* w = find(handle);
  if (w == nullptr) return;
  if (w->windowRect.left == x && w->windowRect.top == y) return;
  const int width = w->windowRect.right - w->windowRect.left;
  const int height = w->windowRect.bottom - w->windowRect.top;
  MoveWindow(handle, x, y, width, height, FALSE);
}

}  // namespace user
