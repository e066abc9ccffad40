// The file side of the profile calls, with POSIX calls. A writer killed at any moment leaves
// either the old or the new file, plus at most a stale "<file>.tmp" that the next writer
// replaces; the lock dies with its process.
#include "platform/kernel/profile_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// Links followed at most from a profile's name to its file, as the system's own path lookup
// allows; more means a loop.
constexpr int kMaxLinks = 40;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded; a failed close may mean lost data.
  bool closeChecked() {
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the folder and any missing parents, each with mode 0700.
bool makeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string prefix = folder.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What a symbolic link holds: the path it names, as written in it.
std::optional<std::string> linkText(const std::string& link) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = readlink(link.c_str(), text.data(), text.size());
  if (length <= 0 || std::size_t(length) == text.size()) return std::nullopt;
  text.resize(std::size_t(length));
  return text;
}

// The file a path finally names: the path itself unless it is a symbolic link, else what the
// links lead to, each relative one taken from its own link's folder. For a link to nothing,
// the place it names. Nullopt for a loop or a link that cannot be read.
std::optional<std::string> finalTarget(std::string path) {
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
      return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
    }
    if (!S_ISLNK(info.st_mode)) return path;
    std::optional<std::string> text = linkText(path);
    if (!text) return std::nullopt;
    path = (*text)[0] == '/' ? *text : folderOf(path) + "/" + *text;
  }
  return std::nullopt;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(std::size_t(written));
  }
  return true;
}

bool lockExclusive(int fd) {
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && fsync(fd.get()) == 0;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".tmp";
  unlink(temporary.c_str());
  FileDescriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) return false;
  bool written = fchmod(fd.get(), 0600) == 0 && writeAll(fd.get(), bytes) && fsync(fd.get()) == 0;
  if (!fd.closeChecked() || !written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // The new file is in place; a failed folder sync only weakens durability, not the result.
  syncFolder(folderOf(path));
  return true;
}

}  // namespace

namespace kernel {

std::string systemFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/kavrin";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.config/kavrin";
}

std::optional<ProfileLocation> locateProfile(std::string_view fileName) {
  if (fileName.empty()) return std::nullopt;
  if (fileName.find('/') != std::string_view::npos) return ProfileLocation{std::string(fileName), false};
  std::string folder = systemFolder();
  if (folder.empty()) return std::nullopt;
  std::string name(fileName);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return ProfileLocation{folder + "/" + name, true};
}

ProfileRead readProfileFile(const std::string& path, std::size_t limit) {
  using Outcome = ProfileRead::Outcome;
  const auto failed = [](std::string why) {
    return ProfileRead{Outcome::kFailed, {}, std::move(why)};
  };
  // Not blocking on open, and only a regular file: a FIFO or a device under the profile's
  // name must not hang or flood the program.
  FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    return errno == ENOENT ? ProfileRead{Outcome::kMissing, {}, {}} : failed(std::strerror(errno));
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failed("not a regular file");
  std::string bytes;
  char chunk[65536];
  for (;;) {
    ssize_t got = read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(std::strerror(errno));
    }
    if (got == 0) return ProfileRead{Outcome::kRead, std::move(bytes), {}};
    if (bytes.size() + std::size_t(got) > limit) return failed("larger than a profile can be");
    bytes.append(chunk, std::size_t(got));
  }
}

std::optional<std::string> readProfile(const std::string& path) {
  ProfileRead read = readProfileFile(path, std::numeric_limits<std::size_t>::max());
  if (read.outcome == ProfileRead::Outcome::kFailed) return std::nullopt;
  return std::move(read.bytes);
}

bool updateProfile(const ProfileLocation& location, const std::function<bool(ProfileText&)>& change) {
  if (location.inSystemFolder && !makeFolders(folderOf(location.path))) return false;
  // A link (dotfile managers keep them) stays; the file it names is the one locked and replaced,
  // so writers through any of its names wait for one another.
  const std::optional<std::string> path = finalTarget(location.path);
  if (!path) return false;
  FileDescriptor lock(open((*path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0 || !lockExclusive(lock.get())) return false;
  std::optional<std::string> old = readProfile(*path);
  if (!old) return false;
  ProfileText text(*old);
  if (!change(text)) return false;
  std::string bytes = text.bytes();
  // An unchanged file is left alone, unless it is still open to others than its owner.
  struct stat info {};
  const bool absent = stat(path->c_str(), &info) != 0;
  if (bytes == *old && (absent || (info.st_mode & 0777) == 0600)) return true;
  return replaceFile(*path, bytes);
}

}  // namespace kernel
