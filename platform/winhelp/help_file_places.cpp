// The places of a help file (help_file_places.h): beside the program, then the installed
// layout's data folder one level up from the program's.
#include "platform/winhelp/help_file_places.h"

#include <sys/stat.h>

namespace winhelp {
namespace {

// The installed layout: the program in <prefix>/bin/, its data in <prefix>/share/kavrin/, or
// wherever the build's install folders put them.
constexpr std::string_view kInstalledDataFolder = KAVRIN_DATA_FROM_PROGRAM;

bool isBareName(std::string_view name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos;
}

}  // namespace

std::vector<std::string> helpFilePlaces(std::string_view programFolder, std::string_view name) {
  if (!isBareName(name) || programFolder.empty()) return {};
  std::string folder(programFolder);
  if (folder.back() != '/') folder += '/';
  return {folder + std::string(name),
          folder + std::string(kInstalledDataFolder) + std::string(name)};
}

std::optional<std::string> findHelpFile(std::string_view programFolder, std::string_view name) {
  for (std::string& place : helpFilePlaces(programFolder, name)) {
    struct stat info {};
    if (stat(place.c_str(), &info) == 0) return std::move(place);
  }
  return std::nullopt;
}

}  // namespace winhelp
