// The damage reports only that it became non-empty; its region is then taken whole and read
// with one round trip, as it is after every drawing of the owner's. Many small areas are merged into their bounds, so that an attacker's
// scattered dots cost one present, not thousands.
#include "platform/host/x11/x11_drawn_over.h"

#include <algorithm>

namespace host {
namespace {

constexpr std::size_t kMostAreas = 32;

}  // namespace

X11DrawnOver::X11DrawnOver(Display* display) : display_(display) {
  int errorBase = 0;
  int fixesEvent = 0;
  int fixesError = 0;
  if (!XDamageQueryExtension(display_, &eventBase_, &errorBase) ||
      !XFixesQueryExtension(display_, &fixesEvent, &fixesError)) {
    eventBase_ = -1;
    return;
  }
  region_ = XFixesCreateRegion(display_, nullptr, 0);
}

void X11DrawnOver::watch(Window window) {
  if (eventBase_ < 0) return;
  // A damage of a window that was destroyed went with it; destroying it again is harmless.
  if (damage_ != None) XDamageDestroy(display_, damage_);
  damage_ = window != None ? XDamageCreate(display_, window, XDamageReportNonEmpty) : None;
  noticed_ = false;
}

void X11DrawnOver::drawn(std::span<const RECT> areas) {
  if (damage_ == None || areas.empty()) return;
  std::vector<XRectangle> rectangles;
  rectangles.reserve(areas.size());
  for (const RECT& area : areas) {
    if (area.right <= area.left || area.bottom <= area.top) continue;
    rectangles.push_back(XRectangle{area.left, area.top, std::uint16_t(area.right - area.left),
                                    std::uint16_t(area.bottom - area.top)});
  }
  XFixesSetRegion(display_, region_, rectangles.data(), int(rectangles.size()));
  XDamageSubtract(display_, damage_, region_, None);
  // At once: another client's drawing that lands between the owner's and this is taken for
  // the owner's, and it overwrote only what the owner drew since.
  XFlush(display_);
  // Another client's drawing that came while the damage was not empty sent no notice of its
  // own, and what is left of it after the subtraction is looked for at the next collect.
  noticed_ = true;
}

bool X11DrawnOver::handle(const XEvent& event) {
  if (eventBase_ < 0 || event.type != eventBase_ + XDamageNotify) return false;
  noticed_ = true;
  return true;
}

bool X11DrawnOver::collect(std::vector<RECT>& areas) {
  if (!noticed_ || damage_ == None) return false;
  noticed_ = false;
  XDamageSubtract(display_, damage_, None, region_);
  int count = 0;
  XRectangle bounds{};
  XRectangle* rectangles = XFixesFetchRegionAndBounds(display_, region_, &count, &bounds);
  const std::size_t before = areas.size();
  if (std::size_t(count) > kMostAreas) {
    rectangles[0] = bounds;
    count = 1;
  }
  for (int i = 0; i < count; ++i) {
    const XRectangle& r = rectangles[i];
    areas.push_back(RECT{r.x, r.y, std::int16_t(r.x + r.width), std::int16_t(r.y + r.height)});
  }
  if (rectangles != nullptr) XFree(rectangles);
  const bool found = areas.size() > before;
  // An owner that takes the areas seldom (or never) keeps a bounded list all the same.
  if (areas.size() > kMostAreas) {
    RECT bounds = areas.front();
    for (const RECT& area : areas) {
      bounds = RECT{std::min(bounds.left, area.left), std::min(bounds.top, area.top),
                    std::max(bounds.right, area.right), std::max(bounds.bottom, area.bottom)};
    }
    areas.assign(1, bounds);
  }
  return found;
}

}  // namespace host
