// Gathers the live-object counts of the kernel services and resets them all together.
#include "platform/kernel/live_objects.h"

#include "platform/kernel/local_memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/profile_memory.h"
#include "platform/kernel/proc_instance.h"
#include "platform/kernel/resources.h"

kernel::LiveObjects kernel::liveObjects() {
  return kernel::LiveObjects{
      .loadedResources = kernel::loadedResourceCount(),
      .lockedResources = kernel::lockedResourceCount(),
      .localBlocks = kernel::localBlockCount(),
      .procInstances = kernel::procInstanceCount(),
  };
}

void kernel::reset() {
  kernel::resetResources();
  kernel::resetLocalMemory();
  kernel::resetProcInstances();
  kernel::resetModules();
  kernel::resetProfileMemory();
}
