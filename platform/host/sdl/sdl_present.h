// Showing the composed screen in SDL windows (the windowed dialogs, and the covered screen
// where no X11 presenter puts it): the changed rectangles clipped to a window and converted
// into its window surface, and what an exposure of one needs. The window surface keeps
// everything shown, so an exposure never asks the layer.
#pragma once

#include <SDL.h>

#include <span>

#include "platform/pixels/surface.h"
#include "platform/types.h"

namespace host {

// Copies the parts of `rectangles` (screen coordinates) that lie inside `place` (where the
// window shows on the screen) from the 32-bit composed screen into the window, and updates
// them on the display.
void presentInWindow(SDL_Window* window, const RECT& place, const Surface& screen,
                     std::span<const RECT> rectangles);
// The covered screen enlarged `scale` times: each changed logical pixel of `rectangles`
// becomes a square of `scale` window pixels, clipped to the screen and the window.
void presentScaledInWindow(SDL_Window* window, int scale, const Surface& screen,
                           std::span<const RECT> rectangles);

// Sends the window's surface again whole, after the display lost what it showed.
void showWindowSurfaceAgain(SDL_Window* window);

}  // namespace host
