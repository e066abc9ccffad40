// Resources of registered modules: FindResource, LoadResource, LockResource, GlobalUnlock,
// FreeResource, SizeofResource and LoadString. A loaded resource is the layer's own writable
// copy of the bytes, as the platform's loaded resources are. Names like "#111" are not parsed;
// icons and dialogs are found here and built by the window services.
#pragma once

#include <cstddef>

#include "platform/kernel/module.h"
#include "platform/types.h"

// Integer names and types are given with MAKEINTRESOURCE; text names and types match
// regardless of case. Null when the module or the resource does not exist.
HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type);

// A new handle for each call, with its own copy of the bytes; null for a resource of another
// module or a stale handle.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);

// The bytes of a loaded resource, counting one lock; null for a stale handle.
void* LockResource(HGLOBAL resource);

// Counts one lock off; TRUE while the resource stays locked, FALSE once it is not (or for a
// handle that names no loaded resource).
BOOL GlobalUnlock(HGLOBAL resource);

// Frees a loaded resource, locked or not. FALSE when it was freed, TRUE when the handle named
// nothing: the platform's result convention for this call.
BOOL FreeResource(HGLOBAL resource);

DWORD SizeofResource(HINSTANCE instance, HRSRC resource);

// Copies string id of the module's string table, cut to capacity - 1 bytes without splitting a
// double-byte character, and terminates it. Returns the bytes copied; 0 and an empty buffer
// when the string is missing.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);

namespace kernel {

std::size_t loadedResourceCount();
std::size_t lockedResourceCount();
void resetResources();

}  // namespace kernel
