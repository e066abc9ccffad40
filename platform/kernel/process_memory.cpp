// protectProcessMemory and wipeMemory on the host system's calls: the core-file limit, the
// dumpable flag, and a clearing the compiler keeps.
#include "platform/kernel/process_memory.h"

#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>

void protectProcessMemory() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

void wipeMemory(void* bytes, std::size_t size) { explicit_bzero(bytes, size); }
