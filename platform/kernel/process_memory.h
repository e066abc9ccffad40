// Keeps passwords out of core files and away from other processes that would read this one's
// memory: no core dumps and not dumpable (which also refuses ptrace attaches and /proc/<pid>/mem
// to other users). Done once protection is known to be on, before any password is read; it
// stays for the rest of the process.
#pragma once

void ProtectProcessMemory();
