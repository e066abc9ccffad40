// Which bitmap strike stands in for which raster font of the platform at 96 dpi, and where it
// is: the Helvetica strikes of the 75 and 100 dpi X font packages, looked for in the folders
// fontconfig reads (which, on a stock system, rejects bitmap faces for matching).
#include "platform/gdi/bitmap_face.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/gdi/display.h"
#include "platform/host/host.h"

namespace gdi {

namespace {

// Each strike is the one whose advances give the platform font's average width, set in that
// font's cell: "MS Sans Serif" 8 averages 6 pixels in 13 rows, the bold System 7 in 16.
struct StandInEntry {
  std::string_view faceName;
  bool bold;
  int cellHeight;
  int ascent;
  int pixelsPerEm;
  std::string_view folder;
  std::string_view file;
};

constexpr StandInEntry kStandIns[] = {
    {"ms sans serif", false, 13, 11, 11, "100dpi", "helvR08.pcf.gz"},
    {"ms sans serif", true, 13, 11, 11, "100dpi", "helvB08.pcf.gz"},
    {"system", true, 16, 13, 13, "75dpi", "helvB12.pcf.gz"},
};

std::string platformFaceOf(const LOGFONT& description) {
  std::string name(description.lfFaceName, strnlen(description.lfFaceName, LF_FACESIZE));
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name == "helv" ? "ms sans serif" : name;
}

// A height asks for the cell when positive and for the em when negative, as on the platform.
bool sizeFits(const StandInEntry& entry, int height) {
  return height == entry.cellHeight || height == -entry.pixelsPerEm;
}

std::optional<std::string> fileInFontFolders(std::string_view folder, std::string_view file) {
  if (!FcInit()) return std::nullopt;
  std::optional<std::string> found;
  FcStrList* folders = FcConfigGetFontDirs(nullptr);
  while (FcChar8* name = FcStrListNext(folders)) {
    std::filesystem::path candidate(reinterpret_cast<const char*>(name));
    if (candidate.filename() != folder) continue;
    candidate /= file;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) {
      found = candidate.string();
      break;
    }
  }
  FcStrListDone(folders);
  return found;
}

}  // namespace

std::optional<BitmapStandIn> bitmapStandIn(const LOGFONT& description) {
  if (logicalDpi() != host::kStandardDpi || description.lfItalic) return std::nullopt;
  const std::string face = platformFaceOf(description);
  const bool bold = face == "system" || description.lfWeight >= FW_SEMIBOLD;
  for (const StandInEntry& entry : kStandIns) {
    if (entry.faceName != face || entry.bold != bold || !sizeFits(entry, description.lfHeight)) {
      continue;
    }
    std::optional<std::string> path = fileInFontFolders(entry.folder, entry.file);
    if (!path) return std::nullopt;
    return BitmapStandIn{*path, entry.cellHeight, entry.ascent, entry.pixelsPerEm};
  }
  return std::nullopt;
}

}  // namespace gdi
