// The grabs are asked for again at every take; a device grab only where none is held, since
// each new one floats the device again and tells every client of the hierarchy so.
#include "platform/host/x11/x11_grabs.h"

#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/x11/x11_device_events.h"
#include "platform/host/x11/x11_pointer.h"

namespace host {
namespace {

// Locks input by combining the core keyboard and pointer grabs with a grab of each enabled slave
// device, and routes the events of those devices back to the caller. The owner calls take, again
// after a failure, and passes incoming events to handle, which regrabs devices after a hierarchy
// change and fills in a core event for input. The list of grabbed devices ties the parts together:
// takeDevices fills it, placePointers warps its pointers, and ownMotion uses each entry's warp
// record to filter out the motions those warps cause. drop empties the list and forgets the common
// place.
constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// Keeps no memory of its own: the caller passes failing_ as quiet, so a run of failed takes prints
// only in its first round. name is empty for the core grabs.
void reportOnce(bool quiet, const char* what, const char* name, int result) {
  if (quiet) return;
  switch (result) {
    case AlreadyGrabbed:
      std::fprintf(stderr, "kavrin: another client holds %s%s; retrying\n", what, name);
      break;
    case GrabFrozen:
      std::fprintf(stderr, "kavrin: another client froze %s%s; retrying\n", what, name);
      break;
    default:
      std::fprintf(stderr, "kavrin: cannot grab %s%s (X answer %d); retrying\n", what, name,
                   result);
      break;
  }
}

}  // namespace

X11Grabs::X11Grabs(Display* display, Window root, Cursor cursor)
    : display_(display), root_(root), cursor_(cursor) {
  int event = 0;
  int error = 0;
  int major = 2;
  int minor = 0;
  // The XInput 2 version has to be announced before other XInput 2 requests. If either call fails,
  // the opcode stays -1, handle then matches no event, and takeDevices counts as successful, so
  // the core grabs alone decide held().
  if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error) ||
      XIQueryVersion(display_, &major, &minor) != Success) {
    xiOpcode_ = -1;
    return;
  }
  unsigned char bits[XIMaskLen(XI_HierarchyChanged)] = {};
  XISetMask(bits, XI_HierarchyChanged);
  // Hierarchy changes can only be selected for XIAllDevices, not for a single device.
  XIEventMask mask{XIAllDevices, int(sizeof bits), bits};
  XISelectEvents(display_, root_, &mask, 1);
}

bool X11Grabs::held() const { return keyboard_ && pointer_ && devicesHeld_; }

bool X11Grabs::take() {
  active_ = true;
  // Read before the attempts, so that when both the keyboard and the pointer fail in the first
  // round, both are reported.
  const bool quiet = failing_;
  const int keyboard =
      XGrabKeyboard(display_, root_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  const int pointer = XGrabPointer(display_, root_, False, kPointerEvents, GrabModeAsync,
                                   GrabModeAsync, None, cursor_, CurrentTime);
  keyboard_ = keyboard == GrabSuccess;
  pointer_ = pointer == GrabSuccess;
  if (!keyboard_) reportOnce(quiet, "the keyboard", "", keyboard);
  if (!pointer_) reportOnce(quiet, "the pointer", "", pointer);
  devicesHeld_ = takeDevices(quiet);
  if (!held()) {
    failing_ = true;
  } else if (failing_) {
    std::fprintf(stderr, "kavrin: keyboard and pointer grabs taken\n");
    failing_ = false;
  }
  return held();
}

void X11Grabs::drop() {
  if (keyboard_) XUngrabKeyboard(display_, CurrentTime);
  if (pointer_) XUngrabPointer(display_, CurrentTime);
  for (const Device& device : grabbed_) XIUngrabDevice(display_, device.id, CurrentTime);
  grabbed_.clear();
  keyboard_ = pointer_ = devicesHeld_ = active_ = false;
  // With no common place left, the first pointer grabbed by a later take asks for the master
  // pointer's position again.
  placedX_ = placedY_ = -1;
}

// Every enabled slave keyboard and pointer attached to a master: their input is what reaches
// the core grabs. A floating slave feeds no master (ours float while we hold them).
bool X11Grabs::takeDevices(bool quiet) {
  if (xiOpcode_ < 0) return true;
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(display_, XIAllDevices, &count);
  // No answer (the connection was cut, or the server refused): asked again at the next check.
  if (devices == nullptr) return false;
  // Entries for devices that no longer exist go first, so a later device with the same id isn't
  // mistaken for one already held.
  std::erase_if(grabbed_, [&](const Device& held) {
    return std::none_of(devices, devices + count,
                        [&](const XIDeviceInfo& info) { return info.deviceid == held.id; });
  });
  bool all = true;
  for (int i = 0; i < count; ++i) {
    const XIDeviceInfo& info = devices[i];
    const bool keyboard = info.use == XISlaveKeyboard;
    if (!info.enabled || (!keyboard && info.use != XISlavePointer)) continue;
    if (std::any_of(grabbed_.begin(), grabbed_.end(),
                    [&](const Device& held) { return held.id == info.deviceid; })) {
      continue;
    }
    // takeDevice stands left of && so that it runs even after an earlier failure; the other way
    // round, one refused device would leave the rest ungrabbed.
    all = takeDevice(Device{info.deviceid, keyboard, {}}, info.name, quiet) && all;
  }
  XIFreeDeviceInfo(devices);
  return all;
}

bool X11Grabs::takeDevice(const Device& device, const char* name, bool quiet) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (device.keyboard) {
    XISetMask(bits, XI_KeyPress);
    XISetMask(bits, XI_KeyRelease);
  } else {
    XISetMask(bits, XI_ButtonPress);
    XISetMask(bits, XI_ButtonRelease);
    XISetMask(bits, XI_Motion);
  }
  XIEventMask mask{device.id, int(sizeof bits), bits};
  const Status result = XIGrabDevice(display_, device.id, root_, CurrentTime, cursor_,
                                     XIGrabModeAsync, XIGrabModeAsync, False, &mask);
  if (result != GrabSuccess) {
    reportOnce(quiet, "the input device ", name, result);
    return false;
  }
  grabbed_.push_back(device);
  // The stored copy is passed, not the argument, because warp writes to the device's warp record
  // and ownMotion later looks that up in grabbed_.
  if (!device.keyboard) placeWithTheOthers(grabbed_.back());
  return true;
}

// A pointer device grabbed later goes where the others are; the first ones where the master
// pointer is.
void X11Grabs::placeWithTheOthers(Device& device) {
  // A negative placedX_ means no place is known yet. If the master pointer is on another screen,
  // the device stays where it is and the place remains unset.
  if (placedX_ < 0) {
    const PointerPlace at = pointerPlace(display_, root_);
    if (!at.onThisScreen) return;
    placedX_ = at.x;
    placedY_ = at.y;
  }
  warp(device, placedX_, placedY_);
}

void X11Grabs::warp(Device& device, double x, double y) {
  // NextRequest must be read before the warp is sent, as it gives the serial that request will
  // carry; ownMotion compares events against this record by serial and position.
  device.warp.warped(NextRequest(display_), x, y);
  XIWarpPointer(display_, device.id, None, root_, 0, 0, 0, 0, x, y);
}

// Example: device 9 moves to (300, 200) while 9, 11 and 12 are grabbed pointers; 11 and 12 are
// warped there and 9, passed as except, is left alone. The default of -1 matches no device, so all
// are moved.
void X11Grabs::placePointers(double x, double y, int except) {
  if (x == placedX_ && y == placedY_) return;  // they are all there
  placedX_ = x;
  placedY_ = y;
  for (Device& device : grabbed_) {
    if (!device.keyboard && device.id != except) warp(device, x, y);
  }
}

// A motion from a device not in the list counts as its own, since no warp is recorded for it.
bool X11Grabs::ownMotion(const XIDeviceEvent& motion) {
  const auto device = std::find_if(grabbed_.begin(), grabbed_.end(),
                                   [&](const Device& held) { return held.id == motion.deviceid; });
  return device == grabbed_.end() ||
         device->warp.ownMotion(motion.serial, motion.root_x, motion.root_y);
}

void X11Grabs::forgetDevice(int id) {
  std::erase_if(grabbed_, [id](const Device& held) { return held.id == id; });
}

bool X11Grabs::handle(XEvent& event, std::optional<XEvent>& core) {
  if (event.type != GenericEvent || event.xcookie.extension != xiOpcode_) return false;
  // The event is ours by its opcode, so it is consumed even when its data can't be fetched; core
  // then stays untouched.
  if (!XGetEventData(display_, &event.xcookie)) return true;
  const int type = event.xcookie.evtype;
  if (type == XI_HierarchyChanged) {
    const auto& change = *static_cast<const XIHierarchyEvent*>(event.xcookie.data);
    // A device that went, or was attached to a master again by someone, is asked for anew.
    for (int i = 0; i < change.num_info; ++i) {
      // Forgetting the device is what makes takeDevices below ask for it again, since it skips
      // devices still listed.
      if (change.info[i].flags & (XISlaveRemoved | XIDeviceDisabled | XISlaveAttached)) {
        forgetDevice(change.info[i].deviceid);
      }
    }
    if (active_) devicesHeld_ = takeDevices(failing_);
  } else if (type == XI_KeyPress || type == XI_KeyRelease || type == XI_ButtonPress ||
             type == XI_ButtonRelease || type == XI_Motion) {
    const auto& device = *static_cast<const XIDeviceEvent*>(event.xcookie.data);
    if (type != XI_Motion) {
      core = coreEventOf(display_, device);
    } else if (ownMotion(device)) {
      placePointers(device.root_x, device.root_y, device.deviceid);
      core = coreEventOf(display_, device);
    }
  }
  // Frees what XGetEventData allocated; change and device point into it, so nothing may use them
  // after this.
  XFreeEventData(display_, &event.xcookie);
  return true;
}

}  // namespace host
