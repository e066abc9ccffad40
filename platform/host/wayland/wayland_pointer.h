// The seat's pointer on our surfaces: the cursor hidden on every enter, places made screen
// pixels from the surface's output place, a move reported only when the place changed (an
// enter is no move), and the three buttons; the wheel ends nothing, so it is not reported.
// Wayland lets no client move the pointer: a move the layer asks for is only remembered.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/host/host.h"
#include "platform/host/wayland/screen_box.h"

struct wl_seat;
struct wl_pointer;
struct wl_surface;

namespace host {

class WaylandPointer {
 public:
  // `placeOf` gives the place of one of our surfaces on the screen; none for another's.
  WaylandPointer(wl_seat* seat, std::deque<Event>& input,
                 std::function<std::optional<PlaceRect>(wl_surface*)> placeOf);
  ~WaylandPointer();
  WaylandPointer(const WaylandPointer&) = delete;
  WaylandPointer& operator=(const WaylandPointer&) = delete;

  std::optional<POINT> place() const { return place_; }
  void placeAt(POINT place) { place_ = place; }

  // Called by the listeners; `x` and `y` in surface pixels.
  void entered(std::uint32_t serial, wl_surface* surface, double x, double y);
  void left() { surface_ = nullptr; }
  void moved(double x, double y);
  void button(std::uint32_t button, bool pressed);

 private:
  std::optional<POINT> onScreen(double x, double y) const;

  wl_pointer* pointer_;
  std::deque<Event>& input_;
  std::function<std::optional<PlaceRect>(wl_surface*)> placeOf_;
  // The surface under the pointer; its place is asked for at each event, as the screen may
  // have been made again around the outputs since the pointer came.
  wl_surface* surface_ = nullptr;
  std::optional<POINT> place_;
};

}  // namespace host
