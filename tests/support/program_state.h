// Takes every record of the layer and the program back to program-start state, so a test or
// benchmark that runs the program's code starts as a fresh process would.
#pragma once

#include "platform/startup/program.h"
#include "shell/program_records.h"

inline void ResetProgramState() {
  // The layer first: its windows release their DCs while the GDI still knows them.
  platform::resetLayer();
  ResetProgramRecords();
}
