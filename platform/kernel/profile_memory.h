// What the program's profile reads see: the file as it is now, or, once it cannot be read any
// more, the text it had at the last read that worked. A settings file that is deleted, made
// unreadable or replaced while the program runs is no change of settings, so a locked saver
// never reads "no protection" from a damaged file. Writes go to the file layer as before.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kernel {

// The largest profile the program's reads take; a longer file counts as unreadable.
constexpr std::size_t kProfileReadLimit = 64 * 1024;

// The file's text for a read of the program's: as the file is now; when it is gone or cannot be
// read, as it was last read in this process; empty when it was never read and is missing or
// unreadable.
std::string profileTextForReading(const std::string& path);

// The text a write just left in the file, so that later failed reads fall back to it.
void rememberProfileText(const std::string& path, std::string text);

// Why the file cannot be read, or nothing when it can or does not exist.
std::optional<std::string> profileReadFailure(const std::string& path);

void resetProfileMemory();

}  // namespace kernel
