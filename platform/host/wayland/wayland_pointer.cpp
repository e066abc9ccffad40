// Surface coordinates are fixed-point; a place is rounded down to the pixel it lies in.
#include "platform/host/wayland/wayland_pointer.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cmath>

namespace host {
namespace {

// Turns wl_pointer events on surfaces into mouse Events in screen pixels on the queue given at
// construction. An enter sets surface_, which later motions and buttons depend on because those
// events name no surface; a leave clears it. Each place is the surface's origin, asked of placeOf_
// every time, plus the position within the surface. place_ keeps the last result, to drop moves
// that change nothing and to give buttons their position.
WaylandPointer& pointerOf(void* data) { return *static_cast<WaylandPointer*>(data); }

void onEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
             wl_fixed_t y) {
  pointerOf(data).entered(serial, surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void onLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { pointerOf(data).left(); }

void onMotion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
  pointerOf(data).moved(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void onButton(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
              std::uint32_t state) {
  pointerOf(data).button(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}

// These do nothing but must exist: libwayland aborts when an event arrives whose listener entry is
// null.
void onAxis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void onFrame(void*, wl_pointer*) {}
void onAxisSource(void*, wl_pointer*, std::uint32_t) {}
void onAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void onAxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void onAxisValue120(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

constexpr wl_pointer_listener kPointerListener{
    onEnter, onLeave,      onMotion,   onButton,       onAxis,
    onFrame, onAxisSource, onAxisStop, onAxisDiscrete, onAxisValue120};

std::optional<MouseButton> buttonOfCode(std::uint32_t code) {
  switch (code) {
    case BTN_LEFT: return MouseButton::kLeft;
    case BTN_MIDDLE: return MouseButton::kMiddle;
    case BTN_RIGHT: return MouseButton::kRight;
    default: return std::nullopt;
  }
}

}  // namespace

WaylandPointer::WaylandPointer(wl_seat* seat, std::deque<Event>& input,
                               std::function<std::optional<PlaceRect>(wl_surface*)> placeOf)
    : pointer_(wl_seat_get_pointer(seat)), input_(input), placeOf_(std::move(placeOf)) {
  wl_pointer_add_listener(pointer_, &kPointerListener, this);
}

WaylandPointer::~WaylandPointer() {
  if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(pointer_);
  } else {
    wl_pointer_destroy(pointer_);
  }
}

void WaylandPointer::entered(std::uint32_t serial, wl_surface* surface, double x, double y) {
  // No cursor over the saver.
  wl_pointer_set_cursor(pointer_, serial, nullptr, 0, 0);
  // Set before onScreen(), which looks up the origin of surface_. The new place is stored without
  // an Event, so a first motion within the same pixel is not reported either.
  surface_ = surface;
  if (const std::optional<POINT> place = onScreen(x, y)) place_ = place;
}

void WaylandPointer::moved(double x, double y) {
  const std::optional<POINT> place = onScreen(x, y);
  if (!place) return;
  // With an origin at x 1920, motions from 10.2 to 10.7 both give 1930 and only the first can be a
  // move. The comparison is also against a place set through placeAt().
  if (place_ && place_->x == place->x && place_->y == place->y) return;
  place_ = place;
  Event out;
  out.type = EventType::kMouseMove;
  out.x = place->x;
  out.y = place->y;
  input_.push_back(out);
}

void WaylandPointer::button(std::uint32_t code, bool pressed) {
  const std::optional<MouseButton> button = buttonOfCode(code);
  // Other buttons, and presses while surface_ has no place on the screen, are dropped.
  if (!button || !placeOf_(surface_)) return;
  Event out;
  out.type = pressed ? EventType::kButtonDown : EventType::kButtonUp;
  out.button = *button;
  // Button events carry no coordinates, so the last known place is used; without one, x and y keep
  // the Event's defaults.
  if (place_) {
    out.x = place_->x;
    out.y = place_->y;
  }
  input_.push_back(out);
}

std::optional<POINT> WaylandPointer::onScreen(double x, double y) const {
  const std::optional<PlaceRect> origin = placeOf_(surface_);
  if (!origin) return std::nullopt;
  // Floor and not a plain cast, which rounds toward zero: -0.5 on an origin of 1920 gives 1919,
  // where a cast would give 1920.
  return POINT{std::int16_t(origin->x + int(std::floor(x))),
               std::int16_t(origin->y + int(std::floor(y)))};
}

}  // namespace host
