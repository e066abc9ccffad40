// The lock that tells a second copy of the program from the first is held only while a copy
// covers the screen, so a copy that shows only an ordinary window (its configuration dialog)
// never turns a saver started beside it into a second copy that ends at once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_host.h"
#include "platform/kernel/module.h"
#include "platform/startup/previous_instance.h"
#include "platform/startup/program.h"
#include "platform/user/user.h"

namespace {

constexpr char kLockName[] = "STARTUPTEST";

struct Seen {
  bool previous = false;
  bool heldWhileShown = false;
  bool heldAfterwards = true;
};
Seen gSeen;

bool heldByAnother() { return platform::InstanceLock(kLockName).anotherCopyRuns(); }

// Lets the layer compose the screen, which is when it learns that the screen is covered.
void composeScreen() {
  MSG message;
  PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// Shows one window, the whole screen's and topmost for "cover", a small one otherwise, and
// looks at the lock while it shows and once it is gone.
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
  gSeen.heldWhileShown = heldByAnother();
  DestroyWindow(window);
  composeScreen();
  gSeen.heldAfterwards = heldByAnother();
  return 0;
}

HINSTANCE RegisterTestModule() {
  return registerModule(ModuleDescription{"STARTUPTEST", {}, {}, {}, {}});
}

class InstanceLockTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kavrin-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    gSeen = Seen{};
  }
  void TearDown() override {
    platform::resetLayer();
    std::filesystem::remove_all(folder_);
  }

  Seen run(const char* arguments) {
    host::HeadlessHost host;
    const platform::ProgramDescription program{RegisterTestModule, ShowOneWindow, kLockName};
    platform::runProgram(host, program, arguments);
    return gSeen;
  }

  std::filesystem::path folder_;
};

TEST_F(InstanceLockTest, HeldOnlyWhileTheScreenIsCovered) {
  const Seen covering = run("cover");
  EXPECT_FALSE(covering.previous);
  EXPECT_TRUE(covering.heldWhileShown);
  EXPECT_FALSE(covering.heldAfterwards);

  const Seen dialog = run("dialog");
  EXPECT_FALSE(dialog.previous);
  EXPECT_FALSE(dialog.heldWhileShown) << "a configuration copy would keep the saver out";
  EXPECT_FALSE(heldByAnother()) << "free again once the program ended";
}

TEST_F(InstanceLockTest, ACopyCoveringTheScreenMakesTheNextOneASecondCopy) {
  const platform::InstanceLock first(kLockName);
  ASSERT_FALSE(first.anotherCopyRuns());
  EXPECT_TRUE(run("cover").previous);
}

}  // namespace
