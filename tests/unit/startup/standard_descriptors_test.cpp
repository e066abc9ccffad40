// A process started with its standard descriptors closed gets them back on /dev/null, and the
// next file it opens does not take their numbers.
#include "platform/startup/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool isDevNull(int fd) {
  struct stat opened {};
  struct stat null {};
  return fstat(fd, &opened) == 0 && stat("/dev/null", &null) == 0 &&
         opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
}

// Runs in a child, so the test process keeps its own descriptors; the exit code says which
// check failed.
int checkInChild(int keptOpen) {
  struct stat before {};
  if (fstat(keptOpen, &before) != 0) return 1;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fd != keptOpen) close(fd);
  }
  platform::reopenClosedStandardDescriptors();
  for (int fd = 0; fd <= 2; ++fd) {
    if (fd != keptOpen && !isDevNull(fd)) return 10 + fd;
  }
  struct stat after {};
  if (fstat(keptOpen, &after) != 0 || after.st_ino != before.st_ino ||
      after.st_dev != before.st_dev) {
    return 20;
  }
  const int next = open("/dev/null", O_RDONLY);
  return next > 2 ? 0 : 30;
}

TEST(StandardDescriptors, ClosedOnesComeBackOnDevNull) {
  for (int keptOpen : {0, 1, 2}) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(checkInChild(keptOpen));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "kept open: " << keptOpen;
  }
}

}  // namespace
