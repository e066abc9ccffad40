// The grabs that make the cover a lock: the core keyboard and pointer grabs, taken on the root
// window so that nothing done to the cover's window (unmapped, reparented, destroyed) frees
// them, and an XInput 2 grab of every slave keyboard and pointer, so that no other client can
// take a device away from under the core grabs. Which window shows is the cover's business.
//
// A slave device grabbed through XInput 2 floats while the grab holds: its input reaches us
// as XInput 2 device events, which handle turns into the core events the cover reads
// (x11_device_events.h). A
// floating pointer has a place of its own, so every grabbed pointer is kept where the last one
// moved, and where the master pointer went when it was warped. What a device reports of being
// put there is no move of its own (x11_pointer_warp.h), or the devices would go on answering
// one another.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <optional>
#include <vector>

#include "platform/host/x11/x11_pointer_warp.h"

namespace host {

class X11Grabs {
 public:
  // `cursor` shows while the pointer grab holds.
  X11Grabs(Display* display, Window root, Cursor cursor);
  X11Grabs(const X11Grabs&) = delete;
  X11Grabs& operator=(const X11Grabs&) = delete;

  // Takes every grab not held yet (the core ones again in any case: taking a held grab again
  // changes nothing); true when all of them hold. The first failure of a run of them says on
  // standard error what holds the device and that the cover retries; the success after one says
  // the grabs are taken.
  bool take();
  void drop();
  bool held() const;
  bool pointerHeld() const { return pointer_; }

  // True when `event` is an XInput 2 event of the grabs'. A device plugged in or enabled is
  // grabbed at once; a grabbed device's key, button or motion comes back as the core event a
  // grab of its master would have brought, but for the motions of the devices' being put in
  // their places.
  bool handle(XEvent& event, std::optional<XEvent>& core);
  // Puts every grabbed pointer device at (x, y) on the root, but the one numbered `except`
  // (which is there already); each one reports the move as a motion there.
  void placePointers(double x, double y, int except = -1);

 private:
  struct Device {
    int id;
    bool keyboard;
    X11PointerWarp warp;  // a pointer's
  };
  // `quiet`: a failure was reported already.
  bool takeDevices(bool quiet);
  bool takeDevice(const Device& device, const char* name, bool quiet);
  void forgetDevice(int id);
  void placeWithTheOthers(Device& device);
  void warp(Device& device, double x, double y);
  // True when a grabbed device's motion is a move of its own, not its being put in its place.
  bool ownMotion(const XIDeviceEvent& motion);

  Display* display_;
  Window root_;
  Cursor cursor_;
  int xiOpcode_ = -1;  // -1 without XInput 2
  bool active_ = false;  // taken and not dropped since
  bool keyboard_ = false;
  bool pointer_ = false;
  bool devicesHeld_ = false;
  bool failing_ = false;  // a failure was reported and no success since
  std::vector<Device> grabbed_;
  double placedX_ = -1;  // where the pointer devices were put last
  double placedY_ = -1;
};

}  // namespace host
