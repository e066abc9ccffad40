// The local heap: LocalAlloc, LocalLock, LocalUnlock and LocalFree. Every block is fixed;
// LMEM_MOVEABLE is accepted and means the same. The heap holds 64 KB in all, like the
// program's data segment, so an allocation can fail as it can on the platform.
#pragma once

#include <cstddef>

#include "platform/types.h"

constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// A new block, cleared with LMEM_ZEROINIT and filled with a junk pattern without it; null
// when the heap has no room left.
HLOCAL LocalAlloc(UINT flags, UINT bytes);

// The block's address (stable for its whole life); null for a stale handle.
void* LocalLock(HLOCAL block);

// TRUE while the block stays locked, FALSE once it is not.
BOOL LocalUnlock(HLOCAL block);

// Null when the block was freed; the handle itself when it named nothing.
HLOCAL LocalFree(HLOCAL block);

namespace kernel {

std::size_t localBlockCount();
void resetLocalMemory();

}  // namespace kernel
