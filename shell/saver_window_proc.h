// SCREENSAVERPROC, the saver window's procedure: it sets the animation up at creation and
// releases it at destruction, never lets the window be erased, turns every timer message into
// a batch of frames, and hands all else to the saver's base procedure.
#pragma once

#include "platform/types.h"

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
