// SDL's grabs end with the window they were taken on, so there is nothing to release.
#include "platform/host/sdl/sdl_screen_cover.h"

#include <cstdint>

namespace host {

SdlScreenCover::SdlScreenCover() {
  SDL_Rect all{};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0) SDL_UnionRect(&all, &bounds, &all);
  }
  width_ = all.w;
  height_ = all.h;
}

void SdlScreenCover::engage(SDL_Window* window) {
  SDL_SetWindowGrab(window, SDL_TRUE);
  SDL_SetWindowKeyboardGrab(window, SDL_TRUE);
}

POINT SdlScreenCover::pointer() {
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return POINT{std::int16_t(x), std::int16_t(y)};
}

void SdlScreenCover::warpPointer(int x, int y) { SDL_WarpMouseGlobal(x, y); }

}  // namespace host
