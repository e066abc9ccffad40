// Bringing a top-level window and the windows it owns to the top of their band, and marking
// the screen where they lie to be composed again.
#include "platform/user/z_order.h"

#include <algorithm>
#include <vector>

#include "platform/user/screen.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

bool topmost(HWND window) {
  const Window* w = find(window);
  return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

// Puts the window on top of the windows of its band.
void raiseOne(HWND window) {
  std::vector<HWND>& order = state().zOrder;
  std::erase(order, window);
  auto position = order.end();
  if (!topmost(window)) position = std::find_if(order.begin(), order.end(), topmost);
  order.insert(position, window);
  if (visibleOnScreen(window)) damageScreen(windowRectOnScreen(window));
}

}  // namespace

void bringToTop(HWND window) {
  const Window* w = find(window);
  if (w == nullptr || !isTopLevel(*w)) return;
  raiseOne(window);
  // The windows it owns, in their order, above it (and theirs above them).
  std::vector<HWND> owned;
  for (HWND other : state().zOrder) {
    const Window* o = find(other);
    if (o != nullptr && o->owner == window) owned.push_back(other);
  }
  for (HWND other : owned) bringToTop(other);
}

}  // namespace user
