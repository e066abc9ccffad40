// The Wayland host of a saver run: the layer's screen is the box around every output, shown on
// one surface per output, either the session lock's (a screen lock that no crash opens) or an
// overlay of the layer shell (an unprotected saver); input from the seat on those surfaces,
// the desktop's picture from screencopy, sound through SDL's audio alone. It shows no
// windowed dialog: the modes that need one run on the SDL host.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_sound.h"
#include "platform/host/sdl/sleep_delay_lock.h"
#include "platform/host/wayland/instance_lock_file.h"
#include "platform/host/wayland/output_surface.h"
#include "platform/host/wayland/session_lock.h"
#include "platform/host/wayland/shown_screen.h"
#include "platform/host/wayland/wayland_globals.h"
#include "platform/host/wayland/wayland_outputs.h"

namespace host {

class WaylandKeyboard;
class WaylandPointer;

enum class WaylandMode : std::uint8_t { kLock, kOverlay };

struct WaylandHostOptions {
  WaylandMode mode = WaylandMode::kOverlay;
  // Closed once the session is locked (lock) or the overlay is up.
  SleepDelayLock sleepDelay;
  // The termination signals' pipe, or -1.
  int terminationFd = -1;
};

class WaylandHost : public Host {
 public:
  // Reads the outputs, takes the desktop's picture and, for a lock, locks the session and
  // waits for the compositor's answer (see lockState). Null, with the reason in `error`, when
  // the compositor has no output or the connection broke.
  static std::unique_ptr<WaylandHost> start(std::unique_ptr<WaylandGlobals> globals,
                                            WaylandHostOptions options, std::string& error);
  ~WaylandHost() override;
  WaylandHost(const WaylandHost&) = delete;
  WaylandHost& operator=(const WaylandHost&) = delete;

  // A lock's answer: kRefused when another locker holds the session.
  LockState lockState() const { return lock_ ? lock_->state() : LockState::kAsked; }

  // Ends the run of the program that returned `exitCode`: waits until the key that ended it
  // was let go, then takes the surfaces down. A lock is unlocked only when the program itself
  // took its cover down and returned 0, the run was not told to end otherwise, and the
  // compositor still knows us; in every other case the session stays locked and the result is
  // non-zero. Returns the process's exit status.
  int finish(int exitCode);

  // A run ends when the outputs' box changed, and the next one runs on the new box.
  RunEnd takeRunEnd() override;

  int screenWidth() override { return box_.width; }
  int screenHeight() override { return box_.height; }
  bool desktopPicture(Surface& picture) override;
  void present(const Surface& screen, std::span<const RECT> rectangles) override;
  void setCovered(bool covered) override;
  bool anotherCopyCovers(std::string_view program) override;
  DWORD milliseconds() override;
  std::int64_t calendarSeconds() override;
  void sleepUntil(DWORD when) override;
  std::optional<Event> waitEvent(std::optional<DWORD> deadline) override;
  POINT cursorPosition() override;
  void moveCursor(int x, int y) override;
  void showCursor(bool) override {}
  void setTextInput(bool) override {}
  void playSound(const PcmFormat& format, std::span<const BYTE> samples) override;
  void stopSound() override;
  bool soundPlaying() override;

 private:
  WaylandHost(std::unique_ptr<WaylandGlobals> globals, WaylandHostOptions options);

  bool readOutputs(std::string& error);
  void takeDesktopPicture();
  // Asks for the lock, with a surface on every output, and waits for the answer.
  bool lockSession(std::string& error);
  void coverOutputs();
  void coverOutput(const WaylandOutput& output);
  void uncoverOutput(std::uint32_t name);
  // The outputs came or went: when their box is another, the run ends to start again on it.
  void outputsChanged();
  void takeNewBox();
  void seatCapabilities(std::uint32_t capabilities);
  std::optional<PlaceRect> placeOfSurface(wl_surface* surface) const;
  // Reads and handles what the compositor sent, waiting up to `timeout` ms (-1: no end) for
  // it, or for the signal pipe too with `signals`; false once the connection is lost.
  bool serve(int timeout, bool signals);
  void afterEvents();
  void lose();
  void waitForKeysReleased();

  std::unique_ptr<WaylandGlobals> globals_;
  WaylandMode mode_;
  SleepDelayLock sleepDelay_;
  int signalFd_;
  WaylandOutputs outputs_;
  PlaceRect box_;
  std::optional<Surface> picture_;
  std::unique_ptr<SessionLock> lock_;
  bool covering_ = false;
  std::map<std::uint32_t, std::unique_ptr<OutputSurface>> surfaces_;
  std::deque<Event> pending_;
  std::unique_ptr<WaylandKeyboard> keyboard_;
  std::unique_ptr<WaylandPointer> pointer_;
  InstanceLockFile instanceLock_;
  SdlSound sound_;
  // What the run presented last, which the surfaces draw.
  ShownScreen shown_;
  POINT rememberedPointer_{};
  std::int64_t startMilliseconds_ = 0;
  bool lost_ = false;
  // The outputs' box changed: the run was told to end, and the next one runs on the new box.
  bool restart_ = false;
  bool terminateSent_ = false;
  // The unlock rests on these: the program took its cover down itself, and nothing else
  // (a signal, the compositor) told the run to end.
  bool coverReleased_ = false;
  bool endedOtherwise_ = false;
};

}  // namespace host
