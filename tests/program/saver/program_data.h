// The program's writable data, found without naming one record: the linker's map of this
// executable says which .data and .bss bytes came from the program's folders, and the
// executable's own symbol table names the objects in them. Read-only data is left out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct DataObject {
  std::string name;  // the demangled name, for messages
  std::string symbol;
  std::byte* address = nullptr;
  std::size_t size = 0;
  // Built once at start-up or on first use and never changed: data no reset takes back.
  bool builtOnce = false;
};

// Every data object that the objects built from `folders` (top folders of the build tree)
// put in a writable section of this executable. `linkMap` is the executable's map, written
// by the linker in `linkDir`; `buildRoot` is the top of the build tree.
std::vector<DataObject> ProgramDataObjects(const std::string& linkMap, const std::string& linkDir,
                                           const std::string& buildRoot,
                                           const std::vector<std::string>& folders);

