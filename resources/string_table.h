// The program's string table.
#pragma once

#include <span>

#include "platform/kernel/module.h"

std::span<const StringEntry> SaverStringTable();
