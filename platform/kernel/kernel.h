// The layer's KERNEL as the program calls it: modules and resources, local memory, procedure
// instances, strings and the code page, wsprintf, profiles, the calendar clock and keeping the
// process's memory private. The layer's own parts include the headers of each concept instead.
#pragma once

#include "platform/kernel/calendar.h"
#include "platform/kernel/code_page.h"
#include "platform/kernel/local_memory.h"
#include "platform/kernel/module.h"
#include "platform/kernel/proc_instance.h"
#include "platform/kernel/process_memory.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/strings.h"
#include "platform/kernel/wsprintf.h"
