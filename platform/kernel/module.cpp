// The table of registered modules and of their resources' HRSRC handles, which are handed out
// once at registration so that FindResource needs no allocation. Modules are never unloaded;
// the whole table goes at a reset to program-start state.
#include "platform/kernel/module.h"

#include <memory>

#include "platform/handle_table.h"
#include "platform/kernel/strings.h"

namespace {

HandleTable<kernel::Module>& modules() {
  static HandleTable<kernel::Module> table;
  return table;
}

HandleTable<kernel::ResourceInfo>& resourceInfos() {
  static HandleTable<kernel::ResourceInfo> table;
  return table;
}

// A null on either side matches nothing, so lstrcmpi is never reached with a null pointer.
bool sameName(const char* wanted, const char* candidate) {
  return wanted != nullptr && candidate != nullptr && lstrcmpi(wanted, candidate) == 0;
}

}  // namespace

HINSTANCE registerModule(const ModuleDescription& description) {
  if (description.moduleName == nullptr) return nullptr;
  auto module = std::make_unique<kernel::Module>();
  module->description = description;
  // The table takes ownership in the next step, so this plain pointer is kept to fill in
  // resourceHandles afterwards. That has to wait, because each resource record needs the instance
  // handle that only add can give.
  kernel::Module* added = module.get();
  HINSTANCE instance{modules().add(std::move(module))};
  if (!instance) return nullptr;
  for (const ResourceEntry& entry : description.resources) {
    auto info = std::make_unique<kernel::ResourceInfo>(kernel::ResourceInfo{instance, &entry});
    // The handle is appended whatever add returned, so position i in resourceHandles keeps
    // matching entry i of description.resources.
    added->resourceHandles.push_back(HRSRC{resourceInfos().add(std::move(info))});
  }
  return instance;
}

HMODULE GetModuleHandle(LPCSTR moduleName) {
  if (moduleName == nullptr || IS_INTRESOURCE(moduleName)) return nullptr;
  // Handle values are 16 bits wide with 0 as null, so the walk covers 1 to 0xFFFF. The counter
  // must be wider than WORD: a WORD would wrap from 0xFFFF to 0 and the loop would not end. When
  // two modules share a name, the one with the lower handle value is found.
  for (unsigned value = 1; value <= 0xFFFF; ++value) {
    const kernel::Module* module = modules().find(WORD(value));
    if (module != nullptr && sameName(moduleName, module->description.moduleName)) return HMODULE{WORD(value)};
  }
  return nullptr;
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR procedureName) {
  const kernel::Module* found = kernel::findModule(module);
  // An ordinal is a small number in a pointer's place, so it must be turned away before sameName
  // reads it as text.
  if (found == nullptr || procedureName == nullptr || IS_INTRESOURCE(procedureName)) return nullptr;
  for (const ExportEntry& entry : found->description.exports) {
    if (sameName(procedureName, entry.name)) return entry.procedure;
  }
  return nullptr;
}

namespace kernel {

const Module* findModule(HINSTANCE instance) { return modules().find(instance.value); }

const ResourceInfo* findResourceInfo(HRSRC resource) { return resourceInfos().find(resource.value); }

// Both tables go together: a resource record left behind would still carry the instance handle of
// a module that is gone.
void resetModules() {
  modules().clear();
  resourceInfos().clear();
}

}  // namespace kernel
