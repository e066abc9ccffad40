// Procedure instances: MakeProcInstance and FreeProcInstance. Nothing needs a thunk here, so
// an instance is the procedure itself; the layer only counts the live ones, so that a test can
// see each one freed.
#pragma once

#include <cstddef>

#include "platform/kernel/module.h"

// The procedure itself; null for a null procedure or an instance that is not a registered
// module.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);

// Frees one instance made for the procedure; a procedure with none live is ignored.
void FreeProcInstance(FARPROC procedure);

namespace kernel {

std::size_t procInstanceCount();
void resetProcInstances();

}  // namespace kernel
