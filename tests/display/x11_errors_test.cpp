// The X error handler as the host installs it, called the way Xlib calls it: which errors are
// swallowed on the host's own connections, on another library's and once the screen was
// covered, which go on to the handler that was there before (Xlib's own ends the process), and
// that each kind swallowed is said once. No display is needed: the handler never looks inside
// one.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/x11/x11_errors.h"

namespace {

int passedOn = 0;
int countPassedOn(Display*, XErrorEvent*) {
  ++passedOn;
  return 0;
}

// Stand-ins for connections: the handler compares them, nothing more.
char ownConnection;
char otherConnection;
Display* own() { return reinterpret_cast<Display*>(&ownConnection); }
Display* other() { return reinterpret_cast<Display*>(&otherConnection); }

constexpr Window kCover = 0x400007;
constexpr int kBadGc = 13;
constexpr int kBadWindow = 3;
constexpr unsigned char kFreeGc = 60;
constexpr unsigned char kMapWindow = 8;

XErrorEvent error(Display* display, int code, unsigned char request, XID resource) {
  XErrorEvent event{};
  event.type = 0;
  event.display = display;
  event.error_code = static_cast<unsigned char>(code);
  event.request_code = request;
  event.resourceid = resource;
  return event;
}

class ErrorHandler : public testing::Test {
 protected:
  void SetUp() override {
    passedOn = 0;
    XSetErrorHandler(countPassedOn);
    host::adoptConnection(own());
    handler_ = XSetErrorHandler(nullptr);
    XSetErrorHandler(handler_);
  }
  void TearDown() override { host::releaseConnection(own()); }

  // The installed handler's answer, as Xlib would ask for it; true when it was swallowed.
  bool swallowed(XErrorEvent event) {
    const int before = passedOn;
    handler_(event.display, &event);
    return passedOn == before;
  }

  XErrorHandler handler_ = nullptr;
};

TEST_F(ErrorHandler, SwallowsOnlyTheErrorsOfRacesUntilTheScreenIsCovered) {
  host::expectErrorsAbout(kCover);
  struct Case {
    const char* what;
    XErrorEvent event;
    bool swallowed;
  };
  const Case cases[] = {
      {"on the host's own connection", error(own(), kBadWindow, kMapWindow, 0x999), true},
      {"naming the cover, on another connection", error(other(), kBadWindow, kMapWindow, kCover),
       true},
      {"a GC of the library's, on its connection", error(other(), kBadGc, kFreeGc, 0x600002),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(swallowed(c.event), c.swallowed);
  }
}

TEST_F(ErrorHandler, OnceCoveredNoErrorReachesThePreviousHandler) {
  host::swallowEveryError();
  EXPECT_TRUE(swallowed(error(other(), kBadGc, kFreeGc, 0x600002)));
  EXPECT_TRUE(swallowed(error(other(), kBadWindow, kMapWindow, 0x600001)));
  EXPECT_TRUE(swallowed(error(own(), kBadWindow, kMapWindow, 0x999)));
}

TEST_F(ErrorHandler, CoveringEndsWithTheLastConnection) {
  host::swallowEveryError();
  host::releaseConnection(own());
  host::adoptConnection(own());
  handler_ = XSetErrorHandler(nullptr);
  XSetErrorHandler(handler_);
  EXPECT_FALSE(swallowed(error(other(), kBadGc, kFreeGc, 0x600002)));
}

TEST_F(ErrorHandler, SaysEachKindOnce) {
  host::swallowEveryError();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) swallowed(error(other(), kBadGc, kFreeGc, 0x600002 + i));
  swallowed(error(other(), kBadWindow, kFreeGc, 0x600002));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "kavrin: X error 13 of request 60.0 ignored (reported once)\n"
            "kavrin: X error 3 of request 60.0 ignored (reported once)\n");
}

}  // namespace
