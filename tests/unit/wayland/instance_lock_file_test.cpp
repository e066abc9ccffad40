// Copies on one compositor: the lock file is named after the program and the compositor's
// socket, one copy at a time holds it, and it is free again once that copy lets go.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/host/wayland/instance_lock_file.h"

namespace {

TEST(InstanceLockFile, IsNamedAfterTheProgramAndTheSocket) {
  struct Case {
    const char* runtime;
    const char* display;
    std::string path;
  };
  // A display given as a path has its slashes turned into underscores, so "/tmp/sock/w-0" still
  // names a single file directly in the runtime folder. With either the runtime folder or the
  // display empty, the path is empty.
  const Case cases[] = {
      {"/run/user/1000", "wayland-1", "/run/user/1000/kavrin-wayland-1.lock"},
      {"/run/user/1000", "/tmp/sock/w-0", "/run/user/1000/kavrin-_tmp_sock_w-0.lock"},
      {"", "wayland-1", ""},
      {"/run/user/1000", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(host::instanceLockPath(c.runtime, "kavrin", c.display), c.path);
  }
}

class InstanceLockFileInFolder : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/instance_lock_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = host::instanceLockPath(folder_, "kavrin", "wayland-0");
  }
  void TearDown() override {
    // The file goes first because rmdir removes only an empty folder.
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  std::string folder_;
  std::string path_;
};

TEST_F(InstanceLockFileInFolder, OneCopyHoldsItUntilItLetsGo) {
  host::InstanceLockFile first;
  host::InstanceLockFile second;
  EXPECT_TRUE(first.take(path_));
  EXPECT_FALSE(first.heldElsewhere());
  EXPECT_TRUE(first.take(path_)) << "a second ask of the holder";

  // Both holders live in one process, so the lock must conflict between separate takers there too;
  // a per-process fcntl record lock would let the second one in.
  EXPECT_FALSE(second.take(path_));
  EXPECT_TRUE(second.heldElsewhere());

  first.release();
  EXPECT_TRUE(second.take(path_));
  EXPECT_FALSE(second.heldElsewhere());
}

TEST_F(InstanceLockFileInFolder, AFileThatCannotBeOpenedKeepsNoCopyOut) {
  host::InstanceLockFile copy;
  // The folder "missing" is never made, so the file cannot be opened, and take still answers true.
  EXPECT_TRUE(copy.take(folder_ + "/missing/kavrin-wayland-0.lock"));
  EXPECT_FALSE(copy.heldElsewhere());
}

}  // namespace
