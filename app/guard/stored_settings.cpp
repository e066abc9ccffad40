// The checks of the password prompt's own comparison (password/password_check.cpp), on the
// same encoding and the same profile reader, without the program's windows around them.
#include "app/guard/stored_settings.h"

#include <cstring>
#include <vector>

#include "password/encoding.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/process_memory.h"
#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_memory.h"

namespace guard {

Protection readProtection(const SettingsNames& names) {
  const std::optional<kernel::ProfileLocation> location = kernel::locateProfile(names.file);
  if (location && !kernel::readProfile(location->path)) return Protection::kUnreadable;
  return protectionReadsOff(names) ? Protection::kOff : Protection::kOn;
}

bool keepSettingsAsRead(const SettingsNames& names) {
  const std::optional<kernel::ProfileLocation> location = kernel::locateProfile(names.file);
  if (!location) return false;
  kernel::ProfileRead read = kernel::readProfileFile(location->path, kernel::kProfileReadLimit);
  if (read.outcome != kernel::ProfileRead::Outcome::kRead) return false;
  kernel::rememberProfileText(location->path, std::move(read.bytes));
  return true;
}

bool protectionReadsOff(const SettingsNames& names) {
  return GetPrivateProfileInt(names.privateSection.c_str(), names.protectedKey.c_str(), 0,
                              names.file.c_str()) == 0;
}

bool matchesStoredPassword(const SettingsNames& names, const char* typed) {
  // One byte more than a password needs, so that an entry cut by the read shows as too long.
  const std::size_t capacity = std::size_t(names.passwordLimit) + 2;
  std::vector<char> stored(capacity, '\0');
  std::vector<char> encoded(capacity, '\0');
  GetPrivateProfileString(names.sharedSection.c_str(), names.passwordKey.c_str(), "",
                          stored.data(), int(capacity), names.file.c_str());
  const std::size_t typedLength = std::strlen(typed);
  bool match = false;
  if (typedLength <= std::size_t(names.passwordLimit) &&
      lstrlen(stored.data()) <= names.passwordLimit) {
    std::memcpy(encoded.data(), typed, typedLength);
    EncodePassword(encoded.data());
    match = lstrcmpi(stored.data(), encoded.data()) == 0;
  }
  wipeMemory(stored.data(), stored.size());
  wipeMemory(encoded.data(), encoded.size());
  return match;
}

}  // namespace guard
