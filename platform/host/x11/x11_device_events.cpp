// Key, button and motion events share their first fields in Xlib; the field after the state is
// the key's code or the button's number, and a motion has none.
#include "platform/host/x11/x11_device_events.h"

namespace host {
namespace {

// The core state's keyboard group sits above the modifiers and the buttons.
constexpr unsigned kGroupShift = 13;

int coreType(int evtype) {
  switch (evtype) {
    case XI_KeyPress: return KeyPress;
    case XI_KeyRelease: return KeyRelease;
    case XI_ButtonPress: return ButtonPress;
    case XI_ButtonRelease: return ButtonRelease;
    case XI_Motion: return MotionNotify;
    default: return 0;
  }
}

}  // namespace

std::optional<XEvent> coreEventOf(Display* display, const XIDeviceEvent& device) {
  const int type = coreType(device.evtype);
  if (type == 0) return std::nullopt;
  XEvent core{};
  XKeyEvent& common = core.xkey;
  common.type = type;
  common.serial = device.serial;
  common.send_event = device.send_event;
  common.display = display;
  common.window = device.event;
  common.root = device.root;
  common.subwindow = device.child;
  common.time = device.time;
  common.x = int(device.event_x);
  common.y = int(device.event_y);
  common.x_root = int(device.root_x);
  common.y_root = int(device.root_y);
  common.state = unsigned(device.mods.effective) | (unsigned(device.group.effective) << kGroupShift);
  common.same_screen = True;
  if (type == KeyPress || type == KeyRelease) {
    core.xkey.keycode = unsigned(device.detail);
  } else if (type == ButtonPress || type == ButtonRelease) {
    core.xbutton.button = unsigned(device.detail);
  } else {
    core.xmotion.is_hint = NotifyNormal;
  }
  return core;
}

}  // namespace host
