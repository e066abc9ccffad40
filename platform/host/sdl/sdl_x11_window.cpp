// SDL_GetWindowWMInfo asks for the version SDL was built with; a window of another subsystem
// has no X11 side.
#include "platform/host/sdl/sdl_x11_window.h"

#include "platform/host/x11/x11_borrowed_connection.h"

namespace host {

std::optional<X11WindowOfSdl> x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11WindowOfSdl{info.info.x11.display, info.info.x11.window};
}

int sdlConnectionFd(SDL_Window* window) {
  const std::optional<X11WindowOfSdl> x11 = x11WindowOf(window);
  return x11 ? connectionFdOf(x11->display) : -1;
}

SDL_Window* sdlWindowOnForeign(std::uint32_t window) {
  for (const Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
    SDL_EventState(type, SDL_DISABLE);
  }
  return SDL_CreateWindowFrom(reinterpret_cast<const void*>(std::uintptr_t(window)));
}

}  // namespace host
