// The screen: the desktop picture with the visible top-level windows composed over it in
// z-order, presented to the host where it changed. Also tells the host when a topmost window
// covers the whole screen, which is when the host covers every monitor and grabs input.
#pragma once

#include "platform/pixels/surface.h"
#include "platform/types.h"

namespace user {

// Fills `surface`, placed at `placement` on the screen, with what the screen shows there.
void copyScreenBeneath(const RECT& placement, Surface& surface);
// A part of the screen must be composed again (a window shown, hidden, moved or gone).
void damageScreen(const RECT& rect);
void damageWholeScreen();
// Composes what changed since the last call, in windows and on the screen, and presents it.
void presentScreen();
// Tells the host when a covering window comes or goes.
void updateCover();

}  // namespace user
