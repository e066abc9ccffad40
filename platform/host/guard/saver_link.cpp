// Checking what the hidden argument names: the socket's type and peer through the kernel,
// the picture's size against the file's. Nothing here trusts the numbers it was given.
#include "platform/host/guard/saver_link.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/host/guard/guard_message.h"

namespace host {
namespace {

// Takes over two descriptors handed to this process, once the kernel's answers about them fit,
// then reads the desktop picture and reports the unlock through them. adopt runs socketOfParent,
// then readHeader, and only then builds the link, whose destructor closes both descriptors; a
// failed adopt leaves them open. The header's size decides which surface readPicture will fill,
// and the two noted flags decide whether reportUnlocked sends anything.
bool socketOfParent(int fd, std::string& error) {
  struct stat status {};
  int type = 0;
  socklen_t length = sizeof type;
  if (fstat(fd, &status) != 0 || !S_ISSOCK(status.st_mode) ||
      getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_SEQPACKET) {
    error = "descriptor " + std::to_string(fd) + " is no guard's socket";
    return false;
  }
  ucred peer{};
  length = sizeof peer;
  // For a socket pair, these credentials are those of the process that created it. Once that
  // parent has exited, getppid names another process and the check fails.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.pid != getppid() ||
      peer.uid != getuid()) {
    error = "the socket's other end is not this process's guard";
    return false;
  }
  return true;
}

bool readHeader(int fd, int& width, int& height) {
  struct stat status {};
  std::uint8_t header[kPictureHeaderSize] = {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      pread(fd, header, sizeof header, 0) != ssize_t(sizeof header)) {
    return false;
  }
  std::uint32_t sides[2] = {};
  std::memcpy(sides, header, sizeof sides);
  // Compared while still unsigned: 0xFFFFFFFF is refused here instead of becoming a width of -1.
  if (sides[0] == 0 || sides[1] == 0 || sides[0] > std::uint32_t(Surface::kMaxSide) ||
      sides[1] > std::uint32_t(Surface::kMaxSide)) {
    return false;
  }
  width = int(sides[0]);
  height = int(sides[1]);
  return true;
}

}  // namespace

std::unique_ptr<SaverLink> SaverLink::adopt(int socketFd, int pictureFd, std::uint32_t window,
                                            std::string& error) {
  if (!socketOfParent(socketFd, error)) return nullptr;
  int width = 0;
  int height = 0;
  if (!readHeader(pictureFd, width, height)) {
    error = "descriptor " + std::to_string(pictureFd) + " is no desktop picture";
    return nullptr;
  }
  return std::unique_ptr<SaverLink>(new SaverLink(socketFd, pictureFd, window, width, height));
}

SaverLink::SaverLink(int socketFd, int pictureFd, std::uint32_t window, int width, int height)
    : socketFd_(socketFd), pictureFd_(pictureFd), window_(window), width_(width), height_(height) {}

SaverLink::~SaverLink() {
  close(socketFd_);
  close(pictureFd_);
}

bool SaverLink::readPicture(Surface& picture) const {
  if (picture.width() != width_ || picture.height() != height_ ||
      picture.format() != PixelFormat::kXrgb32) {
    return false;
  }
  const std::size_t rowBytes = std::size_t(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // Rows lie packed after the header: at width 640 a row takes 2560 bytes, so row 2 starts at 8
    // + 5120 = 5128. A short read fails with the earlier rows already overwritten.
    const off_t at = off_t(kPictureHeaderSize + rowBytes * std::size_t(y));
    if (pread(pictureFd_, picture.row(y), rowBytes, at) != ssize_t(rowBytes)) return false;
  }
  return true;
}

bool SaverLink::reportUnlocked(int exitCode) {
  // Neither flag is ever cleared, so a run once ended otherwise sends nothing, even if the cover
  // was released too.
  if (exitCode != 0 || !coverReleased_ || endedOtherwise_) return false;
  GuardMessage message;
  message.kind = GuardMessageKind::kUnlocked;
  return sendGuardMessage(socketFd_, message);
}

}  // namespace host
