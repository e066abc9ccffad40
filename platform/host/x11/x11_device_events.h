// An XInput 2 device event (a key, a button or a motion of a grabbed slave device) as the
// core event that a grab of its master would have brought, so that the cover reads both
// alike. The modifiers and the keyboard group go into the core state; the buttons held do not.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <optional>

namespace host {

// Nothing for every other kind of device event.
std::optional<XEvent> coreEventOf(Display* display, const XIDeviceEvent& device);

}  // namespace host
