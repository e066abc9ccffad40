// The X11 window and connection behind an SDL window, through SDL_GetWindowWMInfo: what the
// cover holds, and the descriptor the host's wait watches for SDL's events.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <optional>

namespace host {

struct X11WindowOfSdl {
  Display* display = nullptr;
  Window window = 0;
};

// None when the window is not an X11 one.
std::optional<X11WindowOfSdl> x11WindowOf(SDL_Window* window);

// An SDL window that draws into `window`, an X11 window of another client (SDL leaves it be
// when it destroys its own): its drop events are off, as the property SDL would put on the
// window for them would outlive us. Null, with SDL's error, when that fails.
SDL_Window* sdlWindowOnForeign(std::uint32_t window);

// The descriptor of SDL's X connection, which `window` is on; -1 when it is not an X11 window.
int sdlConnectionFd(SDL_Window* window);

}  // namespace host
