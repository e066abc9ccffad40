// The desktop's picture from wlr-screencopy: each output's contents copied once into shared
// memory before anything of ours shows, and put at the output's place in the layer's screen,
// scaled to its logical size. Without screencopy, or when any output's copy fails, there is no
// picture and the layer draws a desktop of its own.
#pragma once

#include <vector>

#include "platform/host/wayland/screen_box.h"
#include "platform/pixels/surface.h"

struct wl_output;

namespace host {

class WaylandGlobals;

struct CapturedOutput {
  wl_output* output;
  PlaceRect onScreen;
};

// Fills `picture` (the screen's size, 32-bit xRGB); false when the compositor offers no
// screencopy or a copy failed.
bool captureDesktop(WaylandGlobals& globals, const std::vector<CapturedOutput>& outputs,
                    Surface& picture);

}  // namespace host
