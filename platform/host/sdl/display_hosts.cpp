// The session is asked through SDL's video driver; a display whose cover cannot connect is
// covered as other displays are.
#include "platform/host/sdl/display_hosts.h"

#include "platform/host/sdl/desktop_host.h"
#include "platform/host/sdl/guarded_screen_cover.h"
#include "platform/host/sdl/hosted_host.h"
#include "platform/host/sdl/sdl_screen_cover.h"
#include "platform/host/sdl/x11_screen_cover.h"

namespace host {

std::unique_ptr<Host> startDisplayHost(DisplayHostOptions options, std::string& error) {
  if (!startSdlVideo(error)) return nullptr;
  std::unique_ptr<Host> host;
  // Tests only the outer optional: a hosted run on the root window holds an empty inner one and
  // still comes here.
  if (options.hostedWindow) {
    host = HostedHost::start(std::move(options.host), *options.hostedWindow, error);
  } else {
    std::unique_ptr<ScreenCover> cover;
    // Checked before the cover is built, because that cover draws into the guard's X11 window by
    // its id.
    if (options.guardedBy && !sdlVideoIsX11()) {
      error = "a guarded saver needs SDL's X11 video";
      SDL_Quit();
      return nullptr;
    }
    if (options.guardedBy) {
      cover = std::make_unique<GuardedScreenCover>(*options.guardedBy);
    } else if (sdlVideoIsX11()) {
      cover = X11ScreenCover::connect();
    }
    // Reached empty without X11 video or when connect() gave null; a guarded run already has its
    // cover.
    if (!cover) cover = std::make_unique<SdlScreenCover>();
    host = std::make_unique<DesktopHost>(std::move(options.host), std::move(cover));
  }
  // A null host skips this, so the reason HostedHost::start wrote stays in `error`.
  if (host && (host->screenWidth() <= 0 || host->screenHeight() <= 0)) {
    error = "cannot open the display: it reports no screen size";
    host.reset();
  }
  if (!host) SDL_Quit();
  return host;
}

}  // namespace host
