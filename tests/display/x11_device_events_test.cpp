// A grabbed device's XInput 2 events as the core events the cover reads: the kind, the key's
// code or the button's number, the places, and the modifiers with the keyboard group in the
// state; other kinds of device event bring nothing. No display is needed.
#include <gtest/gtest.h>

#include "platform/host/x11/x11_device_events.h"

namespace {

XIDeviceEvent deviceEvent(int evtype, int detail) {
  XIDeviceEvent device{};
  device.type = GenericEvent;
  device.evtype = evtype;
  device.serial = 77;
  device.event = 0x200;
  device.root = 0x100;
  device.time = 5000;
  device.detail = detail;
  device.root_x = 300.75;
  device.root_y = 200.25;
  device.event_x = 300.75;
  device.event_y = 200.25;
  device.mods.effective = ShiftMask | Mod2Mask;
  device.group.effective = 1;
  return device;
}

TEST(DeviceEvents, BecomeTheCoreEventsOfTheirKind) {
  struct Case {
    const char* what;
    int evtype;
    int type;
  };
  const Case cases[] = {
      {"key press", XI_KeyPress, KeyPress},
      {"key release", XI_KeyRelease, KeyRelease},
      {"button press", XI_ButtonPress, ButtonPress},
      {"button release", XI_ButtonRelease, ButtonRelease},
      {"motion", XI_Motion, MotionNotify},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<XEvent> core = host::coreEventOf(nullptr, deviceEvent(c.evtype, 3));
    ASSERT_TRUE(core.has_value());
    EXPECT_EQ(core->type, c.type);
    EXPECT_FALSE(core->xany.send_event);
    EXPECT_EQ(core->xkey.window, Window(0x200));
    EXPECT_EQ(core->xkey.time, Time(5000));
    EXPECT_EQ(core->xkey.x_root, 300);
    EXPECT_EQ(core->xkey.y_root, 200);
    EXPECT_EQ(core->xkey.state, unsigned(ShiftMask | Mod2Mask | (1 << 13)));
  }
}

TEST(DeviceEvents, CarryTheKeyOrTheButton) {
  const std::optional<XEvent> key = host::coreEventOf(nullptr, deviceEvent(XI_KeyPress, 38));
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->xkey.keycode, 38u);
  const std::optional<XEvent> button =
      host::coreEventOf(nullptr, deviceEvent(XI_ButtonRelease, 2));
  ASSERT_TRUE(button.has_value());
  EXPECT_EQ(button->xbutton.button, 2u);
  const std::optional<XEvent> motion = host::coreEventOf(nullptr, deviceEvent(XI_Motion, 0));
  ASSERT_TRUE(motion.has_value());
  EXPECT_EQ(motion->xmotion.is_hint, NotifyNormal);
}

TEST(DeviceEvents, OtherKindsBringNothing) {
  for (const int evtype : {XI_Enter, XI_FocusIn, XI_RawKeyPress, XI_TouchBegin}) {
    SCOPED_TRACE(evtype);
    EXPECT_FALSE(host::coreEventOf(nullptr, deviceEvent(evtype, 1)).has_value());
  }
}

}  // namespace
