// Gathers the live-object counts of the kernel services and resets them all together.
#include "platform/kernel/live_objects.h"

#include "platform/kernel/local_memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/proc_instance.h"
#include "platform/kernel/resources.h"

KernelLiveObjects kernelLiveObjects() {
  return KernelLiveObjects{
      .loadedResources = kernel::loadedResourceCount(),
      .lockedResources = kernel::lockedResourceCount(),
      .localBlocks = kernel::localBlockCount(),
      .procInstances = kernel::procInstanceCount(),
  };
}

void resetKernelState() {
  kernel::resetResources();
  kernel::resetLocalMemory();
  kernel::resetProcInstances();
  kernel::resetModules();
}
