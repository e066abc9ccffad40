// USER's state record and its reset to program start.
#include "platform/user/user_state.h"

#include "platform/gdi/display.h"

namespace user {

UserState& state() {
  static UserState record;
  return record;
}

Window* find(HWND window) { return window ? state().windows.find(window.value) : nullptr; }

void reset() {
  UserState& s = state();
  // DCs go back to the GDI first, while it still knows them.
  for (std::uint16_t handle = 1; handle != 0; ++handle) {
    if (Window* w = s.windows.find(handle)) {
      for (HDC dc : w->dcs) releaseWindowDc(dc);
    }
  }
  s.windows.clear();
  s = UserState{};
}

}  // namespace user
