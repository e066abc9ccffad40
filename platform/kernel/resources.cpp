// Resource lookup and the table of loaded resources behind HGLOBAL handles. Every load copies
// the bytes, so the program may write into what it locked and reads past the end are caught
// by the sanitizers instead of landing in other static data.
#include "platform/kernel/resources.h"

#include <memory>
#include <vector>

#include "platform/handle_table.h"
#include "platform/kernel/strings.h"

namespace {

// Finds resources in a module's description and hands out private copies of their bytes.
// FindResource returns the module's handle for a matching entry; LoadResource and SizeofResource
// turn that handle back into the entry through infoOf. Loading puts a copy in one shared table,
// and locking, unlocking, freeing and the counters all work on that table.
struct LoadedResource {
  std::vector<BYTE> bytes;
  // Held for GlobalUnlock's result and lockedResourceCount; it does not keep FreeResource from
  // removing the entry.
  int lockCount = 0;
};

HandleTable<LoadedResource>& loadedResources() {
  static HandleTable<LoadedResource> table;
  return table;
}

bool keyMatches(const ResourceKey& key, LPCSTR wanted) {
  // Must come before the text comparison, because an integer name is a number in a pointer's place
  // and cannot be read as text. A null name also lands here as id 0, which matches nothing.
  if (IS_INTRESOURCE(wanted)) {
    WORD id = WORD(reinterpret_cast<std::uintptr_t>(wanted));
    return key.name == nullptr && id != 0 && key.id == id;
  }
  return key.name != nullptr && lstrcmpi(key.name, wanted) == 0;
}

const kernel::ResourceInfo* infoOf(HINSTANCE instance, HRSRC resource) {
  const kernel::ResourceInfo* info = kernel::findResourceInfo(resource);
  // A handle is accepted only together with the instance that owns it; a null instance is refused.
  return info != nullptr && instance && info->owner == instance ? info : nullptr;
}

}  // namespace

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  const kernel::Module* module = kernel::findModule(instance);
  if (module == nullptr) return nullptr;
  const auto& entries = module->description.resources;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The entries and resourceHandles run in parallel, so index i must mean the same resource in
    // both. The first match wins.
    if (keyMatches(entries[i].type, type) && keyMatches(entries[i].name, name)) return module->resourceHandles[i];
  }
  return nullptr;
}

HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource) {
  const kernel::ResourceInfo* info = infoOf(instance, resource);
  if (info == nullptr) return nullptr;
  auto loaded = std::make_unique<LoadedResource>();
  loaded->bytes.assign(info->entry->bytes.begin(), info->entry->bytes.end());
  return HGLOBAL{loadedResources().add(std::move(loaded))};
}

void* LockResource(HGLOBAL resource) {
  LoadedResource* loaded = loadedResources().find(resource.value);
  if (loaded == nullptr) return nullptr;
  ++loaded->lockCount;
  return loaded->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL resource) {
  LoadedResource* loaded = loadedResources().find(resource.value);
  // The count never drops below zero. After two locks, successive unlocks give TRUE, FALSE and
  // FALSE.
  if (loaded == nullptr || loaded->lockCount == 0) return FALSE;
  --loaded->lockCount;
  return loaded->lockCount > 0 ? TRUE : FALSE;
}

BOOL FreeResource(HGLOBAL resource) { return loadedResources().remove(resource.value) ? FALSE : TRUE; }

DWORD SizeofResource(HINSTANCE instance, HRSRC resource) {
  const kernel::ResourceInfo* info = infoOf(instance, resource);
  return info == nullptr ? 0 : DWORD(info->entry->bytes.size());
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
  const kernel::Module* module = kernel::findModule(instance);
  std::string_view text;
  if (module != nullptr) {
    for (const StringEntry& entry : module->description.strings) {
      // An entry without text is passed over, so a later one with the same id can still supply the
      // string.
      if (entry.id == id && entry.text != nullptr) {
        text = entry.text;
        break;
      }
    }
  }
  return kernel::copyCut(text, buffer, capacity);
}

namespace kernel {

std::size_t loadedResourceCount() { return loadedResources().live(); }

std::size_t lockedResourceCount() {
  return loadedResources().countIf([](const LoadedResource& loaded) { return loaded.lockCount > 0; });
}

void resetResources() { loadedResources().clear(); }

}  // namespace kernel
