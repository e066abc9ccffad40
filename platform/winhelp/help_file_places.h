// Where WinHelp looks for a help file: beside the running program first, then in the data
// folder of an installed layout, <prefix>/share/kavrin/ for a program in <prefix>/bin/. The
// current folder and the search path are never looked at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winhelp {

// The places of a bare file name for a program in `programFolder` (with or without its
// trailing '/'), in the order they are tried; none for a name that is empty, longer than 255
// bytes, names a folder or reaches into one, or for an empty folder.
std::vector<std::string> helpFilePlaces(std::string_view programFolder, std::string_view name);

// The first of those places where something of that name exists. A file that is there but
// broken is still the one taken, so that a damaged copy beside the program is reported rather
// than hidden by an older installed one. None when no place holds the name.
std::optional<std::string> findHelpFile(std::string_view programFolder, std::string_view name);

}  // namespace winhelp
