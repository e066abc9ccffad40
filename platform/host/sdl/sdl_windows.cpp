// The windowed presentation's windows: matched to the layer's list by id, opened hidden so the
// hit test is in place before the first press, the active one raised and given the keyboard.
// Pixels are copied from the composed screen at the layer's place of each window, so a window
// the user is still dragging shows its own pixels until the layer has followed the move.
#include "platform/host/sdl/sdl_windows.h"

#include <algorithm>

#include "platform/host/sdl/sdl_present.h"
#include "platform/host/sdl/sdl_x11_window.h"

namespace host {
namespace {

// A few of its own requests are all SDL can still be reporting back.
constexpr std::size_t kRequestsKept = 4;

// Rectangles are half-open, so the difference is the size. It is zero or negative for an empty
// rectangle, which arrange() tests for before it opens or updates a window.
int widthOf(const RECT& r) { return r.right - r.left; }
int heightOf(const RECT& r) { return r.bottom - r.top; }

}  // namespace

SdlWindows::~SdlWindows() { closeAll(); }

// Clearing the pointer makes a second call harmless. The window has to go before its Shown is
// freed, because SDL holds the Shown's address as the hit test's data.
void SdlWindows::destroy(Shown& shown) {
  if (shown.window != nullptr) SDL_DestroyWindow(shown.window);
  shown.window = nullptr;
}

void SdlWindows::closeAll() {
  for (auto& shown : shown_) destroy(*shown);
  shown_.clear();
  // With no active id remembered, the next arrange() raises and focuses its active window even if
  // it is the same one as before.
  activeId_ = 0;
  focusLostReported_ = false;
}

// Null for an id that is none of these windows, which is how owns(), origin() and
// handleWindowEvent() tell foreign events apart.
SdlWindows::Shown* SdlWindows::find(Uint32 sdlWindowId) const {
  for (const auto& shown : shown_) {
    if (SDL_GetWindowID(shown->window) == sdlWindowId) return shown.get();
  }
  return nullptr;
}

bool SdlWindows::owns(Uint32 sdlWindowId) const { return find(sdlWindowId) != nullptr; }

std::optional<POINT> SdlWindows::origin(Uint32 sdlWindowId) const {
  const Shown* shown = find(sdlWindowId);
  if (shown == nullptr) return std::nullopt;
  int x = 0;
  int y = 0;
  // SDL's current position is asked for, not the layer's place: the two differ while a drag is
  // still ahead of the layer.
  SDL_GetWindowPosition(shown->window, &x, &y);
  return POINT{std::int16_t(x), std::int16_t(y)};
}

// SDL gives the point relative to the window, while the caption is in screen coordinates, so the
// window's place is added first. With the place's left at 100 and a caption from 102 to 298, x = 5
// becomes 105 and drags, while x = 1 becomes 101 and doesn't. Both rectangles come from the same
// stored place, so the answer holds even when the user has moved the window away from it.
SDL_HitTestResult SdlWindows::hitTest(SDL_Window* /*window*/, const SDL_Point* point,
                                      void* data) {
  const HostWindow& place = static_cast<const Shown*>(data)->place;
  const int x = point->x + place.rect.left;
  const int y = point->y + place.rect.top;
  const RECT& caption = place.caption;
  const bool inCaption =
      x >= caption.left && x < caption.right && y >= caption.top && y < caption.bottom;
  return inCaption ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

void SdlWindows::open(const HostWindow& place) {
  auto shown = std::make_unique<Shown>();
  shown->place = place;
  shown->window = SDL_CreateWindow(place.title.c_str(), place.rect.left, place.rect.top,
                                   widthOf(place.rect), heightOf(place.rect),
                                   SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (shown->window == nullptr) {
    SDL_Log("kavrin: cannot open a window: %s", SDL_GetError());
    return;
  }
  SDL_SetWindowHitTest(shown->window, &SdlWindows::hitTest, shown.get());
  shown->requested.push_back(POINT{place.rect.left, place.rect.top});
  SDL_ShowWindow(shown->window);
  if (connectionFd_ < 0) connectionFd_ = sdlConnectionFd(shown->window);
  shown_.push_back(std::move(shown));
}

// Title and size are compared with the last place the layer gave, but the position with where SDL
// has the window now. After a drag that the layer has followed, the two positions agree and no
// move is requested.
void SdlWindows::update(Shown& shown, const HostWindow& place) {
  if (place.title != shown.place.title) SDL_SetWindowTitle(shown.window, place.title.c_str());
  if (widthOf(place.rect) != widthOf(shown.place.rect) ||
      heightOf(place.rect) != heightOf(shown.place.rect)) {
    SDL_SetWindowSize(shown.window, widthOf(place.rect), heightOf(place.rect));
  }
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(shown.window, &x, &y);
  if (x != place.rect.left || y != place.rect.top) {
    // The oldest request is dropped to keep the list at its limit.
    if (shown.requested.size() == kRequestsKept) shown.requested.pop_front();
    shown.requested.push_back(POINT{place.rect.left, place.rect.top});
    SDL_SetWindowPosition(shown.window, place.rect.left, place.rect.top);
  }
  // Stored last, since the comparisons above need the old place.
  shown.place = place;
}

void SdlWindows::arrange(std::span<const HostWindow> windows) {
  std::vector<std::unique_ptr<Shown>> kept;
  // A window that goes with the keyboard (a popup menu's) leaves it to nobody without a
  // window manager: the active one takes it back.
  bool keyboardLeft = false;
  for (auto& shown : shown_) {
    const bool stays = std::any_of(windows.begin(), windows.end(), [&](const HostWindow& w) {
      return w.id == shown->place.id && widthOf(w.rect) > 0 && heightOf(w.rect) > 0;
    });
    if (stays) {
      kept.push_back(std::move(shown));
    } else {
      keyboardLeft = keyboardLeft || SDL_GetKeyboardFocus() == shown->window;
      destroy(*shown);
    }
  }
  shown_ = std::move(kept);
  std::uint32_t active = 0;
  for (const HostWindow& place : windows) {
    if (widthOf(place.rect) <= 0 || heightOf(place.rect) <= 0) continue;
    auto it = std::find_if(shown_.begin(), shown_.end(),
                           [&](const auto& shown) { return shown->place.id == place.id; });
    if (it == shown_.end()) {
      open(place);
    } else {
      update(**it, place);
    }
    if (place.active) active = place.id;
  }
  // Bottom first, as the layer stacks them.
  std::stable_sort(shown_.begin(), shown_.end(), [&](const auto& a, const auto& b) {
    auto index = [&](std::uint32_t id) {
      return std::find_if(windows.begin(), windows.end(),
                          [&](const HostWindow& w) { return w.id == id; }) -
             windows.begin();
    };
    return index(a->place.id) < index(b->place.id);
  });
  if (active != 0 && (active != activeId_ || keyboardLeft)) {
    for (const auto& shown : shown_) {
      if (shown->place.id != active) continue;
      SDL_RaiseWindow(shown->window);
      // Without a window manager nobody else gives the keyboard to a window.
      SDL_SetWindowInputFocus(shown->window);
    }
  }
  activeId_ = active;
}

void SdlWindows::present(const Surface& screen, std::span<const RECT> rectangles) {
  for (const auto& shown : shown_) {
    presentInWindow(shown->window, shown->place.rect, screen, rectangles);
  }
}

void SdlWindows::handleWindowEvent(const SDL_WindowEvent& event, std::deque<Event>& out) {
  Shown* shown = find(event.windowID);
  if (shown == nullptr) return;
  Event report;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      showWindowSurfaceAgain(shown->window);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A new surface: its pixels must come from the layer again.
      report.type = EventType::kExposed;
      out.push_back(report);
      break;
    case SDL_WINDOWEVENT_MOVED: {
      const POINT to{std::int16_t(event.data1), std::int16_t(event.data2)};
      auto asked = std::find(shown->requested.begin(), shown->requested.end(), to);
      if (asked != shown->requested.end()) {
        shown->requested.erase(shown->requested.begin(), asked + 1);
        break;
      }
      if (to.x == shown->place.rect.left && to.y == shown->place.rect.top) break;
      shown->requested.clear();
      report.type = EventType::kWindowMoved;
      report.window = shown->place.id;
      report.x = to.x;
      report.y = to.y;
      out.push_back(report);
      break;
    }
    case SDL_WINDOWEVENT_HIT_TEST:
      // A press on the caption, which the hit test turned into a drag: still a click on it.
      report.type = EventType::kWindowPressed;
      report.window = shown->place.id;
      out.push_back(report);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      report.type = EventType::kCloseRequested;
      out.push_back(report);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (focusLostReported_) {
        focusLostReported_ = false;
        report.type = EventType::kFocusGained;
        out.push_back(report);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // Focus passing from one of these windows to another is no loss for the layer.
      SDL_Window* focus = SDL_GetKeyboardFocus();
      if (focus != nullptr && owns(SDL_GetWindowID(focus))) break;
      if (!focusLostReported_) {
        focusLostReported_ = true;
        report.type = EventType::kFocusLost;
        out.push_back(report);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace host
