// Modules compiled into the program: the program describes its module (name, description,
// resources, string table, exported procedures) and registers it to get its instance handle.
// GetModuleHandle and GetProcAddress look modules up; one instance per module, so a module
// handle and an instance handle are the same value here. No module is ever loaded from a file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/types.h"

using HMODULE = HINSTANCE;
using FARPROC = int (*)();

// An integer resource id or type in a text pointer's place, as the platform carries them: a
// value below 0x10000 instead of an address. It converts to LPCSTR for the calls, and stays a
// constant so resource tables can be built at compile time.
struct IntResource {
  WORD id = 0;
  operator LPCSTR() const { return reinterpret_cast<LPCSTR>(std::uintptr_t(id)); }
};

constexpr IntResource MAKEINTRESOURCE(WORD id) { return IntResource{id}; }

inline bool IS_INTRESOURCE(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

inline constexpr IntResource RT_CURSOR{1};
inline constexpr IntResource RT_BITMAP{2};
inline constexpr IntResource RT_ICON{3};
inline constexpr IntResource RT_MENU{4};
inline constexpr IntResource RT_DIALOG{5};
inline constexpr IntResource RT_STRING{6};
inline constexpr IntResource RT_GROUP_CURSOR{12};
inline constexpr IntResource RT_GROUP_ICON{14};

// A resource's type or name in a module description: an integer id or a text.
struct ResourceKey {
  WORD id = 0;
  const char* name = nullptr;

  constexpr ResourceKey(IntResource resource) : id(resource.id) {}
  constexpr ResourceKey(const char* text) : name(text) {}
};

struct ResourceEntry {
  ResourceKey type;
  ResourceKey name;
  std::span<const BYTE> bytes;
};

// The string table is kept as a plain list; LoadString finds a text by its number.
struct StringEntry {
  UINT id = 0;
  const char* text = nullptr;
};

struct ExportEntry {
  const char* name = nullptr;
  FARPROC procedure = nullptr;
};

// Everything the description points to must outlive the registration (in practice it is
// static data of the program or of a test).
struct ModuleDescription {
  const char* moduleName = nullptr;
  const char* description = nullptr;
  std::span<const ResourceEntry> resources;
  std::span<const StringEntry> strings;
  std::span<const ExportEntry> exports;
};

// Registers a module and returns its instance handle; null when the description has no name
// or the layer's handles are used up.
HINSTANCE registerModule(const ModuleDescription& description);

// Finds a registered module by its module name, regardless of case; null when none matches.
HMODULE GetModuleHandle(LPCSTR moduleName);

// An exported procedure of a module by name, regardless of case; null for a null or unknown
// module (Pen Windows, for one, is never present) and for unknown names or ordinals.
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procedureName);

namespace kernel {

struct Module {
  ModuleDescription description;
  std::vector<HRSRC> resourceHandles;  // one per entry of description.resources, in order
};

struct ResourceInfo {
  HINSTANCE owner;
  const ResourceEntry* entry = nullptr;
};

const Module* findModule(HINSTANCE instance);
const ResourceInfo* findResourceInfo(HRSRC resource);
void resetModules();

}  // namespace kernel
