// The platform's control classes, "BUTTON" and "STATIC", registered by USER itself so that
// dialogs and programs can make their windows by those names (matched regardless of case).
// The classes' behaviour lives in button.cpp and static_control.cpp; the edit comes next.
#pragma once

#include "platform/user/user.h"

namespace user {

// Registers the control classes when they are not registered yet, and forgets a mouse
// capture whose window no longer exists. USER's start and its reset call it.
void registerControlClasses();

// Whether a class is one of these, which belong to the layer from its start rather than to
// what the program made.
bool isControlClass(WNDPROC procedure);

}  // namespace user
