// What the SDL hosts share (desktop_host.h, hosted_host.h): SDL's video started with its
// hints, the clock and sleeping, the sound channel, the desktop's resolution, and the wait
// that watches the signal pipe, the host's own X connection and SDL's at once. The screen is
// one window (the cover's, a guard's or a daemon's) while the layer covers it, put there on
// X11 by the host's X11ShmPresenter straight from the layer's screen, elsewhere through the
// SDL window's surface; what shows otherwise, where input comes from and what ends a run is
// each host's own.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/sdl/sdl_sound.h"
#include "platform/host/sdl/sleep_delay_lock.h"

namespace host {

class X11ShmPresenter;

// What every SDL host is started with.
struct SdlHostOptions {
  bool sound = true;
  // Closed once the screen is covered and grabbed (hosted: drawn on; never covered: once a
  // window of the layer's shows).
  SleepDelayLock sleepDelay;
  // The termination signals' pipe (termination_signals.h), or -1.
  int terminationFd = -1;
  // The covered screen's enlargement asked for at start-up (1: none); none lets the host
  // choose it from the desktop's resolution and the screen's size (screen_scale.h).
  std::optional<int> scale;
};

// Starts SDL's video with the hints every SDL host wants; false, with the reason in `error`,
// when there is no display (or only one that shows nothing, unless asked for by name).
bool startSdlVideo(std::string& error);
// Whether SDL's video runs on X11.
bool sdlVideoIsX11();

class SdlHost : public Host {
 public:
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  int screenWidth() override { return width_; }
  int screenHeight() override { return height_; }
  // An enlarged screen is drawn at the standard resolution: its pixels grow instead.
  int logicalDpi() override { return scale_ > 1 ? kStandardDpi : dpi_; }
  DWORD milliseconds() override;
  std::int64_t calendarSeconds() override;
  void sleepUntil(DWORD when) override;
  std::optional<Event> waitEvent(std::optional<DWORD> deadline) override;
  void setTextInput(bool enabled) override;
  void playSound(const PcmFormat& format, std::span<const BYTE> samples) override;
  void stopSound() override;
  bool soundPlaying() override;

 protected:
  // The screen's size in the display's pixels; the layer's screen is that divided by the
  // enlargement chosen here, limited to the layer's largest surface.
  SdlHost(SdlHostOptions& options, int width, int height);

  // Before SDL's events are read in a wait: the host's own X connection. An event returned
  // here ends the wait at once.
  virtual std::optional<Event> pumpOwnConnection() = 0;
  virtual void handleSdlEvent(const SDL_Event& event) = 0;
  // The host's own X connection and the milliseconds until it must be pumped again; -1 for
  // none.
  virtual int ownConnectionFd() const = 0;
  virtual int millisecondsToCheck() const { return -1; }

  // Closes the sound and SDL; a host calls it before its X connections close, so that SDL's
  // last requests on windows that went still find the error handlers that expect them.
  void endSdl();
  // In the display's pixels.
  void setScreenSize(int width, int height);
  void closeScreen();
  void presentScreen(const Surface& screen, std::span<const RECT> rectangles);
  // What lies beyond the layer's screen (after the root grew) stays black.
  void clearBeyondScreen();
  // A window event of the screen's window; focus changes are reported when `reportFocus`.
  void handleScreenEvent(const SDL_WindowEvent& event, bool reportFocus);
  void queueExposed();
  void setCoveredState(bool covered);
  bool terminated() const { return terminated_; }
  // The display's pixels per logical pixel, and the conversions between the two; input
  // events keep what is not a place as it is.
  int scale() const { return scale_; }
  POINT toLogical(POINT physical) const;
  void toLogical(Event& event) const;
  std::vector<RECT> toPhysical(std::span<const RECT> logical) const;
  // The desktop's picture in the display's pixels, `read` into a surface of that size, taken
  // down to `picture` (the layer's size) when the screen is enlarged.
  bool readDesktopPicture(Surface& picture, const std::function<bool(Surface&)>& read) const;

  SDL_Window* screen_ = nullptr;
  // What puts the covered screen into its X11 window; null where SDL's window surface does.
  X11ShmPresenter* presenter_ = nullptr;
  std::deque<Event> pending_;
  SleepDelayLock sleepDelay_;
  bool covered_ = false;
  bool textInput_ = true;
  int sdlFd_ = -1;  // SDL's X connection, once one of its windows is open

 private:
  void pumpSdl();
  void applyTextInput();

  int scale_ = 1;
  int width_ = 0;  // the layer's, in logical pixels
  int height_ = 0;
  int physicalWidth_ = 0;  // the display's
  int physicalHeight_ = 0;
  int dpi_ = kStandardDpi;  // the desktop's Xft.dpi on X11
  int signalFd_ = -1;
  bool soundOn_ = true;
  bool terminated_ = false;  // a signal asked the program to end
  bool sdlEnded_ = false;
  std::int64_t startMilliseconds_ = 0;
  std::unique_ptr<SdlSound> sound_;
};

Event simpleEvent(EventType type);

}  // namespace host
