// The one program that the layer's main starts; the program defines it.
#pragma once

#include "platform/startup/program.h"

extern const platform::ProgramDescription kProgram;
