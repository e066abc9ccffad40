// The floor of an MIT-SHM present: a bare Xlib loop that fills four 150 x 130 rectangles of a
// screen-sized shared image and puts just those into an override-redirect window over the
// root, 62.5 times a second, with a flush and, before the image is written again, the
// completion event of the last put; it sleeps between frames. bench/display_cpu.sh measures it.
//   shm_floor [SECONDS]   (default: until SIGTERM or SIGINT)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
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
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || !XShmQueryExtension(display)) {
    std::fprintf(stderr, "shm_floor: no display with MIT-SHM\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, screen);
  const Window window = XCreateWindow(
      display, RootWindow(display, screen), 0, 0, unsigned(width), unsigned(height), 0,
      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);

  XShmSegmentInfo segment{};
  XImage* image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  unsigned(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                  &segment, unsigned(width), unsigned(height));
  segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(height),
                         IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = True;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  const int completion = XShmGetEventBase(display) + ShmCompletion;

  const std::int64_t start = nowNanoseconds();
  std::int64_t due = start;
  bool pending = false;
  for (unsigned frame = 0;; ++frame) {
    while (pending) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == completion) pending = false;
    }
    for (int i = 0; i < kRectangles; ++i) {
      // Each rectangle walks across its own quarter of the screen.
      const int span = width / kRectangles - kWidth;
      const int left = i * (width / kRectangles) + int((frame * 3) % unsigned(span));
      const int top = height / 3 + i * 40;
      const std::uint32_t colour = std::uint32_t(frame * 7 + i * 60) % 256 << 16 |
                                   (frame * 3) % 256 << 8 | 128;
      for (int y = top; y < top + kHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image->data +
                                                     std::size_t(y) * image->bytes_per_line);
        for (int x = left; x < left + kWidth; ++x) row[x] = colour;
      }
      XShmPutImage(display, window, gc, image, left, top, left, top, kWidth, kHeight,
                   i == kRectangles - 1);
    }
    XFlush(display);
    pending = true;
    if (seconds > 0 && double(nowNanoseconds() - start) / 1e9 >= seconds) break;
    due += kFrameNanoseconds;
    const timespec until{time_t(due / 1'000'000'000), long(due % 1'000'000'000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
  }
  XShmDetach(display, &segment);
  XCloseDisplay(display);
  shmdt(segment.shmaddr);
  return 0;
}
