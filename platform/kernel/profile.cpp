// The three profile calls over the text parser and the file layer. A file that is missing reads
// as empty, so every read then gives its default; one that cannot be read any more reads as it
// was last read (profile_memory.h).
#include "platform/kernel/profile.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/kernel/profile_file.h"
#include "platform/kernel/profile_memory.h"
#include "platform/kernel/profile_text.h"
#include "platform/kernel/strings.h"

namespace {

ProfileText readText(LPCSTR fileName) {
  std::optional<kernel::ProfileLocation> location;
  if (fileName != nullptr) location = kernel::locateProfile(fileName);
  return ProfileText(location ? kernel::profileTextForReading(location->path) : std::string());
}

// Expects a size of at least 1, which the caller has checked. Keys "a" and "bc" make a list of 5
// bytes, NULs included. A size of 6 takes it whole with the closing NUL and returns 5; a size of 5
// keeps 3 bytes, "a", NUL and "b", then writes two NULs and returns 3.
int copyKeyList(const ProfileText& text, LPCSTR section, LPSTR buffer, int size) {
  std::string list;
  for (std::string_view key : text.keys(section)) {
    list += key;
    list += '\0';
  }
  // One byte cannot hold the two closing NULs, and size - 2 would turn into a huge length in the
  // memcpy below.
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  if (list.size() + 1 <= std::size_t(size)) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return int(list.size());
  }
  std::memcpy(buffer, list.data(), std::size_t(size - 2));
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  if (section == nullptr || key == nullptr) return UINT(defaultValue);
  ProfileText text = readText(fileName);
  std::optional<std::string_view> value = text.value(section, key);
  if (!value) return UINT(defaultValue);
  std::string_view digits = *value;
  bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  UINT result = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    // The cast cuts the sum back to UINT after every digit, so a long number wraps as it grows:
    // for 70000 the last step takes 7000 to 70000, which is stored as 4464.
    result = UINT(result * 10 + UINT(c - '0'));
  }
  return negative ? UINT(0 - result) : result;
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  ProfileText text = readText(fileName);
  // Only a null key with a real section asks for the list; with both null the call falls through
  // and copies the default.
  if (section != nullptr && key == nullptr) return copyKeyList(text, section, buffer, size);
  std::optional<std::string_view> value;
  if (section != nullptr) value = text.value(section, key);
  // A string_view must not be built from a null pointer, so a null default becomes an empty text.
  std::string_view fallback = defaultValue == nullptr ? std::string_view() : std::string_view(defaultValue);
  return kernel::copyCut(value.value_or(fallback), buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (section == nullptr || fileName == nullptr) return FALSE;
  auto location = kernel::locateProfile(fileName);
  if (!location) return FALSE;
  std::string written;
  const bool done = kernel::updateProfile(*location, [&](ProfileText& text) {
    if (key == nullptr) {
      text.removeSection(section);
    } else if (value == nullptr) {
      text.removeKey(section, key);
    } else if (!text.setValue(section, key, value)) {
      return false;
    }
    written = text.bytes();
    return true;
  });
  if (done) kernel::rememberProfileText(location->path, std::move(written));
  return done ? TRUE : FALSE;
}
