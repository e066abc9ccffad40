// The program's string table.
#pragma once

#include <span>

#include "platform/kernel/kernel.h"

std::span<const StringEntry> SaverStringTable();
