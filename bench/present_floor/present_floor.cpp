// The floor of the present path: a bare SDL2 loop that fills four 150 x 130 rectangles and
// presents just those, 62.5 times a second, through the same kind of window the saver uses
// (software surface, borderless override-redirect over the root), sleeping between frames.
// It is what an animated frame must at least cost; bench/display_cpu.sh measures it.
//   present_floor [SECONDS]   (default: until SIGTERM or SIGINT)
#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRectangles = 4;
constexpr int kWidth = 150;
constexpr int kHeight = 130;
constexpr std::int64_t kFrameNanoseconds = 16'000'000;  // 62.5 frames a second

std::int64_t nowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window = SDL_CreateWindow("present floor", 0, 0, bounds.w, bounds.h,
                                        SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "present_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, 0);
  SDL_UpdateWindowSurface(window);

  const std::int64_t start = nowNanoseconds();
  std::int64_t due = start;
  for (unsigned frame = 0;; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        SDL_Quit();
        return 0;
      }
    }
    SDL_Rect rectangles[kRectangles];
    for (int i = 0; i < kRectangles; ++i) {
      // Each rectangle walks across its own quarter of the screen.
      const int span = surface->w / kRectangles - kWidth;
      rectangles[i] = SDL_Rect{i * (surface->w / kRectangles) + int((frame * 3) % unsigned(span)),
                               surface->h / 3 + i * 40, kWidth, kHeight};
      SDL_FillRect(surface, &rectangles[i],
                   SDL_MapRGB(surface->format, Uint8(frame * 7 + i * 60), Uint8(frame * 3), 128));
    }
    SDL_UpdateWindowSurfaceRects(window, rectangles, kRectangles);
    if (seconds > 0 && double(nowNanoseconds() - start) / 1e9 >= seconds) break;
    due += kFrameNanoseconds;
    const timespec until{time_t(due / 1'000'000'000), long(due % 1'000'000'000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
