// The host of a desktop session (`kavrin /s`, `/c`, …): before the layer asks for the cover,
// each of its windows shows in a host window of its own (sdl_windows.h); while covered, one
// borderless window over the whole screen (every monitor) shows the composed screen, changed
// rectangles only, held by the session's screen cover (screen_cover.h), which also brings the
// input while it is up. The program switches between the two with setCovered, so one host
// holds both; what differs between sessions is only the cover.
#pragma once

#include <memory>

#include "platform/host/sdl/screen_cover.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/sdl_windows.h"

namespace host {

class DesktopHost final : public SdlHost {
 public:
  // On SDL's video, already started.
  DesktopHost(SdlHostOptions options, std::unique_ptr<ScreenCover> cover);
  ~DesktopHost() override;

  bool desktopPicture(Surface& picture) override;
  bool anotherCopyCovers(std::string_view program) override {
    return cover_->anotherCopyCovers(program);
  }
  void present(const Surface& screen, std::span<const RECT> rectangles) override;
  void setCovered(bool covered) override;
  void arrangeWindows(std::span<const HostWindow> windows) override;
  POINT cursorPosition() override { return toLogical(cover_->pointer()); }
  void moveCursor(int x, int y) override;
  void showCursor(bool visible) override;
  void sleepUntil(DWORD when) override;

 private:
  std::optional<Event> pumpOwnConnection() override;
  void handleSdlEvent(const SDL_Event& event) override;
  int ownConnectionFd() const override { return cover_->connectionFd(); }
  int millisecondsToCheck() const override { return cover_->millisecondsToCheck(); }

  void openCover();
  SDL_Window* openCoverWindow();
  void reopenCover();
  void closeCover();
  void followScreenSize();
  void releaseSleepDelayOnceLocked();
  void handleInputEvent(const SDL_Event& event);
  // The cover's input arrives in the display's pixels; the layer's are logical.
  void pumpCover();

  std::unique_ptr<ScreenCover> cover_;
  SdlWindows windows_;  // the layer's windows while not covered
  bool cursorVisible_ = true;
  bool windowLossReported_ = false;  // said once, however often another client does it
  bool justFocused_ = false;         // the last event gave one of the windows the keyboard
};

}  // namespace host
