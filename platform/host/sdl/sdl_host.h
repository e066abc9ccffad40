// The host for a real display, through SDL2 with software surfaces. Before the layer asks for
// the cover nothing is shown; the covered screen is one borderless override-redirect window
// over the whole root (every monitor) that shows the composed screen, changed rectangles only.
// On X11 the cover (x11_cover.h) holds that window and brings the input; on other displays SDL
// brings it and the window is SDL's full-screen one. Without the cover, each of the layer's
// windows shows in a host window of its own (sdl_windows.h).
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_sound.h"
#include "platform/host/sdl/sdl_windows.h"

namespace host {

class X11Cover;

class SdlHost final : public Host {
 public:
  // Starts SDL's video (and on X11 the cover's connection and the desktop snapshot); null,
  // with the reason in `error`, when there is no display to run on.
  static std::unique_ptr<SdlHost> start(std::string& error);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  int screenWidth() override { return width_; }
  int screenHeight() override { return height_; }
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

 private:
  SdlHost();

  void openCover();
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
  SDL_Window* window_ = nullptr;  // the cover's
  SdlWindows windows_;             // the layer's windows while not covered
  int sdlFd_ = -1;
  int signalFd_ = -1;
  int width_ = 0;
  int height_ = 0;
  bool covered_ = false;
  bool cursorVisible_ = true;
  bool textInput_ = true;
  std::int64_t startMilliseconds_ = 0;
  std::deque<Event> pending_;
  std::unique_ptr<SdlSound> sound_;
};

}  // namespace host
