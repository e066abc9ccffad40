// The program as the layer's start-up runs it: the saver's module and its entry routine.
#include "platform/startup/program_entry.h"

#include "program/saver_module.h"
#include "shell/program_records.h"
#include "shell/saver_entry.h"

const platform::ProgramDescription kProgram{
    .registerModule = RegisterSaverModule,
    .entry = SaverEntry,
    .instanceName = "SAVERKAVRIN",
    .requiredProfile = "control.ini",
    .resetRecords = ResetProgramRecords,
};
