// The platform's control classes, "BUTTON", "EDIT" and "STATIC", registered by USER itself so
// that dialogs and programs can make their windows by those names (matched regardless of
// case). The classes' behaviour lives in button.cpp, edit.cpp and static_control.cpp.
#pragma once

#include "platform/user/user.h"

namespace user {

// Registers the three control classes when they are not registered yet, and forgets what
// the controls kept of windows that no longer exist (the edits' text buffers are wiped on the
// way) and a mouse capture whose window is gone. USER's start, its reset and the dialog
// manager call it.
void registerControlClasses();

// Whether a class is one of these, which belong to the layer from its start rather than to
// what the program made.
bool isControlClass(WNDPROC procedure);

}  // namespace user
