// The saver window: the class "WindowsScreenSaverClass" and its one topmost, borderless window
// over the whole screen, whose creation starts the animation.
#pragma once

#include "platform/types.h"

constexpr char kSaverClassName[] = "WindowsScreenSaverClass";

// 1 when the window exists, 0 when it could not be made; a second copy of the program
// (previous not null) never makes one.
INT CreateSaverWindow(HINSTANCE instance, HINSTANCE previous);
