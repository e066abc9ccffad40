// WinHelp, as the help program answers it: HELP_CONTEXT (and HELP_INDEX, the file's first topic) shows a topic of a help file
// in the layer's viewer; HELP_QUIT closes the viewer. The file is found beside the running
// program or in the installed layout's data folder (help_file_places.h), never in the current
// folder: the name is the program's own text, so a name with a folder in it is refused rather
// than followed. One viewer serves the whole program, so the calling window is not looked at.
// Other commands, and keyword search, are not here.
#include "platform/winhelp/win_help.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "platform/winhelp/help_file.h"
#include "platform/winhelp/help_file_places.h"
#include "platform/winhelp/help_viewer.h"
#include "platform/user/user.h"

namespace {

// The folder of the running program's real file (links resolved), with its trailing '/'.
std::optional<std::string> programFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || std::size_t(length) >= path.size()) return std::nullopt;
  path.resize(std::size_t(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return path.substr(0, slash + 1);
}

BOOL showTopic(LPCSTR helpFile, std::optional<DWORD> context) {
  if (helpFile == nullptr) return FALSE;
  const std::optional<std::string> folder = programFolder();
  if (!folder) return FALSE;
  const std::optional<std::string> path = winhelp::findHelpFile(*folder, helpFile);
  if (!path) return FALSE;
  const winhelp::HelpFileResult read = winhelp::readHelpFile(*path);
  if (read.error != winhelp::HelpFileError::kNone) return FALSE;
  const winhelp::HelpTopic* topic =
      context ? read.file.topic(*context) : &read.file.topics.front();
  if (topic == nullptr) return FALSE;
  return winhelp::showHelpTopic(*topic) ? TRUE : FALSE;
}

}  // namespace

namespace winhelp {

BOOL answerRequest(HWND, LPCSTR helpFile, UINT command, DWORD data) {
  switch (command) {
    case HELP_CONTEXT:
      return showTopic(helpFile, data);
    case HELP_INDEX:
      return showTopic(helpFile, std::nullopt);
    case HELP_QUIT:
      winhelp::closeHelpViewer();
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace winhelp
