// The host for a real display, through SDL2 with software surfaces. Before the layer asks for
// the cover nothing is shown; the covered screen is one borderless override-redirect window
// over the whole root (every monitor) that shows the composed screen, changed rectangles only.
// On X11 the cover (x11_cover.h) holds that window and brings the input; on other displays SDL
// brings it and the window is SDL's full-screen one. Without the cover, each of the layer's
// windows shows in a host window of its own (sdl_windows.h).
//
// Hosted, the screen is a window that a screen-saver daemon made (x11_hosted_window.h): the
// layer's covering window is drawn into it, nothing is grabbed, input is ignored, SIGUSR1 ends
// the program too, and a resize of that window ends the run so that the caller starts the
// program again at the new size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_sound.h"
#include "platform/host/sdl/sleep_delay_lock.h"
#include "platform/host/sdl/sdl_windows.h"

namespace host {

class X11Cover;
class X11HostedWindow;

struct SdlHostOptions {
  // Hosted in a daemon's window: its id, or none for the root window.
  std::optional<std::optional<std::uint32_t>> hostedWindow;
  bool sound = true;
  // Closed once the screen is covered and grabbed (hosted: drawn on; never covered: once a
  // window of the layer's shows).
  SleepDelayLock sleepDelay;
};

class SdlHost final : public Host {
 public:
  // Starts SDL's video (and on X11 the cover's connection and the desktop snapshot, or the
  // hosted window); null, with the reason in `error`, when there is no display or no such
  // window to run on.
  static std::unique_ptr<SdlHost> start(SdlHostOptions options, std::string& error);
  // The daemon destroyed the hosted window, which ended the run.
  bool hostedWindowGone() const;
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  int screenWidth() override { return width_; }
  int screenHeight() override { return height_; }
  int logicalDpi() override { return dpi_; }
  bool desktopPicture(Surface& picture) override;
  void present(const Surface& screen, std::span<const RECT> rectangles) override;
  void setCovered(bool covered) override;
  void arrangeWindows(std::span<const HostWindow> windows) override;
  DWORD milliseconds() override;
  std::int64_t calendarSeconds() override;
  void sleepUntil(DWORD when) override;
  std::optional<Event> waitEvent(std::optional<DWORD> deadline) override;
  POINT cursorPosition() override;
  void moveCursor(int x, int y) override;
  void showCursor(bool visible) override;
  void setTextInput(bool enabled) override;
  void playSound(const PcmFormat& format, std::span<const BYTE> samples) override;
  void stopSound() override;
  bool soundPlaying() override;

  // True once after a resize of the hosted window ended the run; the screen has the new size
  // from here on.
  bool takeRestart();

 private:
  SdlHost(SdlHostOptions& options, std::unique_ptr<X11HostedWindow> hosted);

  void openCover();
  void openHosted();
  void closeCover();
  void reopenCover();
  void pumpSdl();
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleInputEvent(const SDL_Event& event);
  void followRootSize();
  void clearBeyondScreen();
  void queueExposed();
  void applyTextInput();
  std::int64_t monotonicMilliseconds() const;

  std::unique_ptr<X11Cover> cover_;  // X11 only
  std::unique_ptr<X11HostedWindow> hosted_;
  SDL_Window* window_ = nullptr;  // the cover's
  SdlWindows windows_;             // the layer's windows while not covered
  int sdlFd_ = -1;
  int signalFd_ = -1;
  int width_ = 0;
  int height_ = 0;
  int dpi_ = kStandardDpi;  // the desktop's Xft.dpi on X11
  bool covered_ = false;
  bool cursorVisible_ = true;
  bool textInput_ = true;
  bool soundOn_ = true;
  bool restart_ = false;
  bool ending_ = false;      // the run was told to end because of the hosted window
  bool terminated_ = false;  // a signal asked the program to end
  SleepDelayLock sleepDelay_;
  std::int64_t startMilliseconds_ = 0;
  std::deque<Event> pending_;
  std::unique_ptr<SdlSound> sound_;
};

}  // namespace host
