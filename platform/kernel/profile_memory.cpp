// The last text each profile file was read as, in this process, standing in for a file that
// cannot be read any more.
#include "platform/kernel/profile_memory.h"

#include <map>
#include <utility>

#include "platform/kernel/profile_file.h"

namespace {

std::map<std::string, std::string>& lastTexts() {
  static std::map<std::string, std::string> texts;
  return texts;
}

}  // namespace

namespace kernel {

std::string profileTextForReading(const std::string& path) {
  ProfileRead read = readProfileFile(path, kProfileReadLimit);
  if (read.outcome == ProfileRead::Outcome::kRead) {
    lastTexts()[path] = read.bytes;
    return std::move(read.bytes);
  }
  auto last = lastTexts().find(path);
  return last != lastTexts().end() ? last->second : std::string();
}

void rememberProfileText(const std::string& path, std::string text) {
  lastTexts()[path] = std::move(text);
}

std::optional<std::string> profileReadFailure(const std::string& path) {
  ProfileRead read = readProfileFile(path, kProfileReadLimit);
  if (read.outcome != ProfileRead::Outcome::kFailed) return std::nullopt;
  return std::move(read.failure);
}

void resetProfileMemory() { lastTexts().clear(); }

}  // namespace kernel
