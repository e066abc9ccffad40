// The live procedure instances, one entry per MakeProcInstance not yet freed.
#include "platform/kernel/proc_instance.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<FARPROC>& liveInstances() {
  static std::vector<FARPROC> instances;
  return instances;
}

}  // namespace

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance) {
  if (procedure == nullptr || kernel::findModule(instance) == nullptr) return nullptr;
  // The same procedure may be listed several times, one entry for each call, so the count follows
  // calls and not distinct procedures.
  liveInstances().push_back(procedure);
  return procedure;
}

void FreeProcInstance(FARPROC procedure) {
  auto& instances = liveInstances();
  auto found = std::find(instances.begin(), instances.end(), procedure);
  // Erases a single entry: a procedure made twice and freed once still counts as one. The check
  // matters because erasing end() is undefined.
  if (found != instances.end()) instances.erase(found);
}

namespace kernel {

std::size_t procInstanceCount() { return liveInstances().size(); }

void resetProcInstances() { liveInstances().clear(); }

}  // namespace kernel
