// Activation inside USER: making a top-level window the active one (with WM_NCACTIVATE,
// WM_ACTIVATE and WM_ACTIVATEAPP as the platform sends them), and the host's focus loss.
#pragma once

#include "platform/types.h"

namespace user {

void activate(HWND window);
// The application loses activation (the host's window lost focus). A window that answers
// WM_NCACTIVATE with 0 keeps it.
void deactivateApplication();
// A window is going: activation and focus move away from it and its children.
void forgetWindow(HWND window);

}  // namespace user
