// Profile files on disk: where a named profile lives, reading it whole, and changing it as one
// atomic replacement serialised against every other writer by an advisory lock. Readers take
// no lock: a rename never shows them half a file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/profile_text.h"

namespace kernel {

struct ProfileLocation {
  std::string path;
  bool inSystemFolder = false;  // the folder is the layer's own, created on first write
};

// The layer's system folder: $XDG_CONFIG_HOME/kavrin when that is an absolute path, else
// $HOME/.config/kavrin. Empty when neither can be found.
std::string systemFolder();

// A name with a '/' is a path used as given; a bare name is a file of the system folder,
// lower-cased, since the platform's file names do not tell case apart. Nullopt for an empty
// name or when there is no system folder.
std::optional<ProfileLocation> locateProfile(std::string_view fileName);

// What reading a profile file found: its bytes, no file at all, or a file that is there but
// cannot be read (no access, not a regular file, larger than the limit), with the reason.
struct ProfileRead {
  enum class Outcome { kRead, kMissing, kFailed };
  Outcome outcome = Outcome::kMissing;
  std::string bytes;
  std::string failure;  // kFailed: why, as a user reads it
};

// Reads the whole file, at most `limit` bytes of it: a longer file counts as unreadable.
ProfileRead readProfileFile(const std::string& path, std::size_t limit);

// The file's bytes; empty for a file that does not exist, nullopt for one that cannot be read.
std::optional<std::string> readProfile(const std::string& path);

// Under the file's lock ("<file>.lock" beside it): reads the file, lets change edit the text
// and, when the bytes differ, writes them to "<file>.tmp", syncs, renames it over the file
// (mode 0600) and syncs the folder. False when change refuses or any step fails; the old file
// is then untouched. A symbolic link is written through: "the file" is the one its chain of
// links finally names (a relative link read from its own folder), and the links stay. A link
// to nothing makes that file when its folder exists, and fails when it does not.
bool updateProfile(const ProfileLocation& location, const std::function<bool(ProfileText&)>& change);

}  // namespace kernel
