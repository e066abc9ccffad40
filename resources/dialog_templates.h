// The program's dialog templates (change password, password prompt, invalid password,
// configuration) as dialog resources of its module.
#pragma once

#include <vector>

#include "platform/kernel/kernel.h"

// One RT_DIALOG entry per dialog; the bytes are static data of the program.
std::vector<ResourceEntry> SaverDialogResources();
