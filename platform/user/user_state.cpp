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
  s.windows.forEach([](std::uint16_t, const Window& w) {
    for (HDC dc : w.dcs) releaseWindowDc(dc);
  });
  s = UserState{};
}

}  // namespace user
