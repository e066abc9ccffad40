// protectProcessMemory on the host system's process controls: the core-file limit and the
// dumpable flag. Locking pages against swapping is not part of it.
#include "platform/kernel/process_memory.h"

#include <sys/prctl.h>
#include <sys/resource.h>

void protectProcessMemory() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}
