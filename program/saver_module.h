// The saver's module as the platform sees it: its identity, string table, resources (the
// sprite sheet, the four sounds and the icon) compiled into the program, and its exports.
#pragma once

#include "platform/types.h"

// Registers the module with the layer and returns its instance handle.
HINSTANCE RegisterSaverModule();
