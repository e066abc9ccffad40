// What the guard reads of the program's settings file, through the layer's profile calls as
// the program reads it: whether protection is on, and the stored password to check what was
// typed in the guard's own prompt. The names come from the program's string table by way of
// `main`, so that the guard holds no copy of them.
#pragma once

#include <string>

namespace guard {

struct SettingsNames {
  std::string file;            // control.ini
  std::string privateSection;  // the program's own section, with the protection setting
  std::string protectedKey;
  std::string sharedSection;  // the section with the stored password
  std::string passwordKey;
  int passwordLimit = 0;  // the longest password a field takes
};

enum class Protection { kOff, kOn, kUnreadable };

// A missing file is protection off; one that is there but cannot be read is kUnreadable.
Protection readProtection(const SettingsNames& names);

// Reads the settings file now and keeps that text as what every later read in this process
// falls back to (a saver the guard starts knows the password from its first moment, whatever
// happens to the file). False when the file is missing or cannot be read.
bool keepSettingsAsRead(const SettingsNames& names);

// True when the protection setting reads off now, as the program reads it at every end
// request. A file that cannot be read any more reads as it was last read in this process, so
// only a read that works can switch protection off.
bool protectionReadsOff(const SettingsNames& names);

// True when `typed` (code-page bytes), encoded as the program encodes it, is the stored
// password. The stored entry is read at every call; one longer than a password matches
// nothing. Every copy is cleared before the call returns.
bool matchesStoredPassword(const SettingsNames& names, const char* typed);

}  // namespace guard
