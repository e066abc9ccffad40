// The saver's host on a session that may be a Wayland one: a screen lock only ever through the
// compositor's session lock, an unprotected saver through the layer shell or else the X
// display, and a refusal with a reason where neither can be had.
#include <gtest/gtest.h>

#include "platform/host/wayland/host_choice.h"

namespace {

using host::HostChoice;
using host::WaylandSession;

TEST(HostChoice, FollowsWhatTheSessionOffers) {
  struct Case {
    const char* session;
    WaylandSession offered;
    bool protectionOn;
    HostChoice choice;
  };
  // The flags are positional. As the cases use them, they stand for a Wayland display being named,
  // its compositor answering, the session lock, the layer shell and an X display. All five are
  // bool, so reordering the fields of WaylandSession would still compile and silently change what
  // each row tests.
  const WaylandSession everything{true, true, true, true, true};
  const WaylandSession noLock{true, true, false, true, true};
  const WaylandSession nothingButXwayland{true, true, false, false, true};
  const WaylandSession nothingAtAll{true, true, false, false, false};
  const WaylandSession onlyTheLock{true, true, true, false, false};
  const WaylandSession x11Only{false, false, false, false, true};
  // The second flag separates this from nothingButXwayland. With no compositor answering, X is
  // accepted even for a locking saver, whereas a compositor that answers without offering the lock
  // makes the same request a refusal.
  const WaylandSession deadCompositorWithX{true, false, false, false, true};
  const WaylandSession deadCompositor{true, false, false, false, false};
  const Case cases[] = {
      {"locking, the lock offered", everything, true, HostChoice::kWaylandLock},
      {"locking, only the lock offered", onlyTheLock, true, HostChoice::kWaylandLock},
      {"locking without the lock, never Xwayland", noLock, true, HostChoice::kRefused},
      {"locking with nothing but Xwayland", nothingButXwayland, true, HostChoice::kRefused},
      {"not locking, the layer shell offered", everything, false, HostChoice::kWaylandOverlay},
      {"not locking, no layer shell, Xwayland", nothingButXwayland, false, HostChoice::kX11},
      {"not locking, no layer shell, no X", nothingAtAll, false, HostChoice::kRefused},
      {"not locking, only the lock, no X", onlyTheLock, false, HostChoice::kRefused},
      {"an X session, locking", x11Only, true, HostChoice::kX11},
      {"an X session, not locking", x11Only, false, HostChoice::kX11},
      {"a stale WAYLAND_DISPLAY in an X session", deadCompositorWithX, true, HostChoice::kX11},
      {"a compositor that does not answer", deadCompositor, false, HostChoice::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.session);
    const host::HostDecision decision = host::chooseSaverHost(c.offered, c.protectionOn);
    EXPECT_EQ(decision.choice, c.choice);
    // Checks both directions: a refusal must carry a reason, and a host that was chosen must leave
    // the reason empty.
    EXPECT_EQ(decision.reason.empty(), c.choice != HostChoice::kRefused);
  }
}

TEST(HostChoice, ARefusedLockSaysWhatIsMissing) {
  // The layer shell and an X display are both on offer here, so the missing lock alone causes the
  // refusal. Only the protocol's name is matched, which leaves the rest of the wording free to
  // change.
  const host::HostDecision decision =
      host::chooseSaverHost(WaylandSession{true, true, false, true, true}, true);
  EXPECT_NE(decision.reason.find("ext-session-lock-v1"), std::string::npos) << decision.reason;
}

}  // namespace
