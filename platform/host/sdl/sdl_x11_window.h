// The X11 window and connection behind an SDL window, through SDL_GetWindowWMInfo: what the
// cover holds, and the descriptor the host's wait watches for SDL's events.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace host {

struct X11WindowOfSdl {
  Display* display = nullptr;
  Window window = 0;
};

// None when the window is not an X11 one.
std::optional<X11WindowOfSdl> x11WindowOf(SDL_Window* window);

// The descriptor of SDL's X connection, which `window` is on; -1 when it is not an X11 window.
int sdlConnectionFd(SDL_Window* window);

}  // namespace host
