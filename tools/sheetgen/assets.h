// What kavrin-sheetgen writes: the sheet and icon for the program's resources, and the
// pictures for looking at them.
#pragma once

#include <string>

namespace sheetgen {

constexpr const char* kSheetFileName = "sheet.dib";
constexpr const char* kIconFileName = "icon.ico";

// OUTDIR/sheet.dib and OUTDIR/icon.ico; false when a file cannot be written.
bool WriteAssets(const std::string& dir);

// The contact sheet, the enlarged strip of each frame group, the enlarged icon, and the
// sheet and the icon over made-up desktops.
bool WriteContactSheets(const std::string& dir);

}  // namespace sheetgen
