// Keeping the process's memory to itself: no core files and not dumpable (which also refuses
// ptrace attaches and /proc/<pid>/mem to other users), and clearing a secret so that the
// compiler cannot leave the clearing out. Locking pages against swapping is not part of it.
#pragma once

#include <cstddef>

// The program calls it once protection is known to be on, before any password is read; it
// stays for the rest of the process.
void protectProcessMemory();

// Sets the bytes to zero even when nothing reads them again, as with a password buffer that
// goes out of scope, where a plain store may be dropped as dead.
void wipeMemory(void* bytes, std::size_t size);
