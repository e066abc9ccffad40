// The configuration mode: the configuration dialog run modally, owned by the window that was
// active at start or by none.
#pragma once

#include "platform/types.h"

// 1 when the dialog was run (whatever the user chose), 0 when it could not start.
INT RunConfiguration(HINSTANCE instance, BOOL owned);
