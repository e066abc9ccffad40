// The covered screen where there is no X11 cover: SDL's full-screen window over the desktop,
// with SDL's keyboard and pointer grabs, and the input from SDL's events. No desktop picture:
// the layer draws one of its own.
#pragma once

#include "platform/host/sdl/screen_cover.h"

namespace host {

class SdlScreenCover final : public ScreenCover {
 public:
  // The union of every display's bounds, as SDL reports them now.
  SdlScreenCover();

  int width() const override { return width_; }
  int height() const override { return height_; }
  Uint32 windowFlags() const override { return SDL_WINDOW_FULLSCREEN_DESKTOP; }
  void engage(SDL_Window* window) override;
  void release() override {}
  bool bringsInput() const override { return false; }
  POINT pointer() override;
  void warpPointer(int x, int y) override;

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace host
