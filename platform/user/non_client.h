// The non-client area that the layer draws around a window's client area: the thin border,
// the thick dialog frame, the caption bar with its system-menu box, active or not, all sized
// for the logical resolution; and which part a screen point falls on, for a host that drags
// windows by their captions. Sizing borders and the caption's buttons other than the system
// menu are not here.
#pragma once

#include "platform/user/user.h"

// Sent by DefWindowProc when a window's frame must be drawn again (shown, resized, retitled).
constexpr UINT WM_NCPAINT = 0x0085;

namespace user {

// The frame's sizes at the logical resolution, 1, 4 and 18 pixels at 96 dpi: the thin border
// (and the thickness of every line of the frame), the thick dialog frame, and the caption bar
// with the line under it. GetSystemMetrics reports them.
int borderWidth();
int dialogFrameWidth();
int captionHeight();

enum class HitArea : std::uint8_t { kNowhere, kClient, kCaption, kSystemMenu, kBorder };

// `point` in screen pixels.
HitArea hitTest(HWND window, POINT point);
// Draws the frame and caption into the window's pixels (a child's into its top-level
// window's surface); `active` chooses the caption's colour.
void paintNonClient(HWND window, bool active);
// Whether the window's caption is drawn as active: it is the active window.
bool drawnActive(HWND window);

}  // namespace user
