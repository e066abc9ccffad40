// protectProcessMemory: the process that calls it leaves no core file and cannot be dumped (in
// a child process, so the test program itself stays as it was); wipeMemory clears exactly the
// bytes it is given.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kernel/process_memory.h"

namespace {

// Prints the process's dumpable flag and core-file limits on one line and ends it.
[[noreturn]] void ReportProtectionAndExit() {
  rlimit core{};
  getrlimit(RLIMIT_CORE, &core);
  std::fprintf(stderr, "dumpable=%d core=%llu/%llu\n", prctl(PR_GET_DUMPABLE, 0, 0, 0, 0),
               static_cast<unsigned long long>(core.rlim_cur),
               static_cast<unsigned long long>(core.rlim_max));
  std::exit(0);
}

TEST(ProcessMemoryDeathTest, TurnsCoreFilesOffAndMakesTheProcessUndumpable) {
  EXPECT_EXIT(
      {
        protectProcessMemory();
        ReportProtectionAndExit();
      },
      testing::ExitedWithCode(0), "dumpable=0 core=0/0");
}

TEST(ProcessMemory, WipeMemoryClearsExactlyTheBytesGiven) {
  char bytes[8];
  std::memset(bytes, 'x', sizeof bytes);
  wipeMemory(bytes + 2, 4);
  EXPECT_EQ(std::string(bytes, sizeof bytes), std::string("xx\0\0\0\0xx", 8));
}

}  // namespace
