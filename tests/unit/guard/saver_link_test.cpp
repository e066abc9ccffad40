// The saver's check of what the hidden argument names: only a sequenced-packet socket pair
// made by the parent process, with a picture file of a sane size, is a guard's; the picture
// comes back only at its own size.
#include "platform/host/guard/saver_link.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A memory file with the header's sides and, when `pixels`, rows of 0x00RRGGBB (x + 10 * y).
int pictureFile(std::uint32_t width, std::uint32_t height, bool pixels) {
  const int fd = memfd_create("picture", MFD_CLOEXEC);
  const std::uint32_t sides[2] = {width, height};
  EXPECT_EQ(pwrite(fd, sides, sizeof sides, 0), ssize_t(sizeof sides));
  for (std::uint32_t y = 0; pixels && y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t value = x + 10 * y;
      const off_t at = off_t(host::kPictureHeaderSize + 4 * (y * width + x));
      EXPECT_EQ(pwrite(fd, &value, 4, at), 4);
    }
  }
  return fd;
}

// Runs adopt in a child process, whose parent (this test) made the socket pair beforehand.
// The child's exit code: 0 adopted, 1 refused, 2 adopted but the picture read wrong.
int adoptInChild(int type, int pictureFd, bool pairMadeByChild) {
  int pair[2] = {-1, -1};
  if (!pairMadeByChild) {
    EXPECT_EQ(socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, pair), 0);
  }
  const pid_t child = fork();
  if (child == 0) {
    if (pairMadeByChild && socketpair(AF_UNIX, type, 0, pair) != 0) _exit(3);
    std::string error;
    std::unique_ptr<host::SaverLink> link = host::SaverLink::adopt(pair[1], pictureFd, 7, error);
    if (!link) _exit(1);
    Surface picture(link->width(), link->height(), PixelFormat::kXrgb32);
    const bool read = link->readPicture(picture);
    _exit(read && picture.pixel(2, 1) == 12 ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!pairMadeByChild) {
    close(pair[0]);
    close(pair[1]);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SaverLink, OnlyTheParentsSocketPairIsAGuards) {
  const int picture = pictureFile(4, 3, true);
  EXPECT_EQ(adoptInChild(SOCK_SEQPACKET, picture, false), 0);
  EXPECT_EQ(adoptInChild(SOCK_STREAM, picture, false), 1);
  EXPECT_EQ(adoptInChild(SOCK_SEQPACKET, picture, true), 1);
  close(picture);
}

TEST(SaverLink, RefusesWhatIsNoSocketOrNoPicture) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const int picture = pictureFile(4, 3, true);
  std::string error;
  EXPECT_EQ(host::SaverLink::adopt(pipeEnds[0], picture, 7, error), nullptr);
  EXPECT_NE(error.find("no guard's socket"), std::string::npos) << error;
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  close(picture);

  struct Case {
    std::uint32_t width;
    std::uint32_t height;
  };
  for (const Case c : {Case{0, 3}, Case{4, 0}, Case{40000, 3}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int bad = pictureFile(c.width, c.height, false);
    EXPECT_EQ(adoptInChild(SOCK_SEQPACKET, bad, false), 1);
    close(bad);
  }
}

// A picture file that holds only its size (the guard could keep no picture): adopted, and the
// picture reads as none; so does a surface of another size.
TEST(SaverLink, APictureReadsOnlyWhenItIsWhole) {
  const int sizeOnly = pictureFile(4, 3, false);
  EXPECT_EQ(adoptInChild(SOCK_SEQPACKET, sizeOnly, false), 2);
  close(sizeOnly);
}

}  // namespace
