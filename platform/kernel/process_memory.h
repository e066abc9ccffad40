// Keeping the process's memory to itself: no core files and not dumpable (which also refuses
// ptrace attaches and /proc/<pid>/mem to other users). The program calls it once protection is
// known to be on, before any password is read; it stays for the rest of the process.
#pragma once

void protectProcessMemory();
