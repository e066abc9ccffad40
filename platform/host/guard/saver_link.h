// The saver's end of a guard's socket pair, with the cover's window and the desktop's picture
// (a memory file, its size first) handed over with it; it remembers whether the program itself
// took the cover down, which the unlock report rests on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pixels/surface.h"

namespace host {

class SaverLink {
 public:
  // Null, with the reason in `error`, unless `socketFd` is a sequenced-packet socket of a
  // socket pair whose other end the parent process holds, as the same user, and `pictureFd`
  // a picture of a sane size: a person typing the hidden argument gets nothing of a guard.
  static std::unique_ptr<SaverLink> adopt(int socketFd, int pictureFd, std::uint32_t window,
                                          std::string& error);
  ~SaverLink();
  SaverLink(const SaverLink&) = delete;
  SaverLink& operator=(const SaverLink&) = delete;

  int fd() const { return socketFd_; }
  std::uint32_t firstWindow() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The desktop's picture into `picture` when it has the picture's size; false otherwise.
  bool readPicture(Surface& picture) const;

  // The screen cover calls these: the program released the engaged cover, or the run was
  // told to end for any other reason (the guard went away).
  void noteCoverReleased() { coverReleased_ = true; }
  void noteEndedOtherwise() { endedOtherwise_ = true; }
  // Tells the guard that the password was accepted, when the run's end allows it: the program
  // returned `exitCode` 0 after it took the cover down itself. True when it was sent.
  bool reportUnlocked(int exitCode);

 private:
  SaverLink(int socketFd, int pictureFd, std::uint32_t window, int width, int height);

  int socketFd_;
  int pictureFd_;
  std::uint32_t window_;
  int width_;
  int height_;
  bool coverReleased_ = false;
  bool endedOtherwise_ = false;
};

// The picture file's header: width and height, 32 bits each, before the rows of 0x00RRGGBB.
constexpr std::size_t kPictureHeaderSize = 8;

}  // namespace host
