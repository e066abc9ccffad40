/*
 * Holds the texts that the module registers under numeric ids: setting names, file names, a
 * caption and messages.
 */
#include "resources/string_table.h"

namespace {

constexpr StringEntry kStrings[] = {
    {1000, "PWProtected"},
    {1001, "control.ini"},
    {1002, "ScreenSaver"},
    {1003, "Password"},
    {1004, "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {1005, "Change Password"},
    {1006,
     "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then "
     "try again."},
    {1007, "ScreenSaver.KAVRIN"},
    {1008,
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available "
     "memory, and then try again."},
    {1009, "control.hlp"},
};

}  // namespace

// The span views a constant array that lasts for the whole run, so callers may keep it.
std::span<const StringEntry> SaverStringTable() { return kStrings; }
