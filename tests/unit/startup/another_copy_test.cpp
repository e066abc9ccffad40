// A second copy of the program is one started while another covers the same screen: the host
// is asked once at the start, and while this copy covers, other copies asking are told so. A
// copy that shows only an ordinary window (its configuration dialog) never turns a saver started
// beside it into a second copy that ends at once, and a run that names no program asks nothing.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/kernel/module.h"
#include "platform/startup/program.h"
#include "platform/user/user.h"

namespace {

constexpr char kName[] = "STARTUPTEST";

struct Seen {
  bool previous = false;
  std::string namedWhileShown;
  std::string namedAfterwards = "unset";
};
Seen gSeen;
host::HeadlessHost* gHost = nullptr;

// Lets the layer compose the screen, which is when it learns that the screen is covered.
void composeScreen() {
  MSG message;
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// Shows one window, the whole screen's and topmost for "cover", a small one otherwise, and
// looks at what other copies would be told while it shows and once it is gone.
INT ShowOneWindow(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int) {
  gSeen.previous = bool(previous);
  const bool cover = std::string_view(arguments) == "cover";
  HWND window =
      cover ? CreateWindowEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                             nullptr, nullptr, instance, nullptr)
            : CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 40, 40, 200, 100, nullptr,
                             nullptr, instance, nullptr);
  composeScreen();
  gSeen.namedWhileShown = gHost->coveringName();
  DestroyWindow(window);
  composeScreen();
  gSeen.namedAfterwards = gHost->coveringName();
  return 0;
}

HINSTANCE RegisterTestModule() {
  return registerModule(ModuleDescription{"STARTUPTEST", {}, {}, {}, {}});
}

class AnotherCopyTest : public testing::Test {
 protected:
  void TearDown() override {
    platform::resetLayer();
    gHost = nullptr;
  }

  Seen run(const char* arguments, const char* name = kName) {
    gSeen = Seen{};
    gHost = &host;
    const platform::ProgramDescription program{RegisterTestModule, ShowOneWindow, name};
    platform::runProgram(host, program, arguments);
    return gSeen;
  }

  host::HeadlessHost host;
};

TEST_F(AnotherCopyTest, OthersAreToldOnlyWhileThisCopyCoversTheScreen) {
  const Seen covering = run("cover");
  EXPECT_FALSE(covering.previous);
  EXPECT_EQ(covering.namedWhileShown, kName);
  EXPECT_EQ(covering.namedAfterwards, "");

  const Seen dialog = run("dialog");
  EXPECT_FALSE(dialog.previous);
  EXPECT_EQ(dialog.namedWhileShown, "") << "a configuration copy would keep the saver out";
  EXPECT_EQ(host.coveringName(), "") << "nothing is told once the program ended";
}

TEST_F(AnotherCopyTest, ACopyCoveringTheScreenMakesTheNextOneASecondCopy) {
  struct Case {
    const char* covering;
    bool previous;
  };
  const std::vector<Case> cases = {
      {kName, true},
      {"", false},
      {"OTHERPROGRAM", false},  // another program's copy is no copy of this one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.covering);
    host.setCoveringCopy(c.covering);
    EXPECT_EQ(run("cover").previous, c.previous);
    platform::resetLayer();
  }
}

TEST_F(AnotherCopyTest, ARunThatStandsAloneIsNeverASecondCopyAndTellsNoOne) {
  host.setCoveringCopy(kName);
  const Seen alone = run("cover", nullptr);
  EXPECT_FALSE(alone.previous);
  EXPECT_EQ(alone.namedWhileShown, "");
}

}  // namespace
