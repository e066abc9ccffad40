// kavrin-soak [FRAMES] [WIDTH HEIGHT]: runs the whole saver on the headless host for FRAMES
// animated frames (default 1000000) and prints the live objects of every service and the
// resident memory after the first batch and at the end, and how the memory grew in between.
// A long run must end where it started. Not a test: it takes minutes.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/gdi/live_objects.h"
#include "platform/host/headless/headless_host.h"
#include "platform/kernel/live_objects.h"
#include "platform/startup/program.h"
#include "platform/startup/program_entry.h"
#include "platform/user/live_objects.h"

namespace {

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

void report(const char* when, long frame) {
  const user::LiveObjects u = user::liveObjects();
  const gdi::LiveObjects g = gdi::liveObjects();
  const kernel::LiveObjects k = kernel::liveObjects();
  std::printf(
      "%-6s frame %9ld  resident %6ld KiB  USER windows %zu timers %zu hooks %zu DCs %zu  "
      "GDI DCs %zu bitmaps %zu brushes %zu palettes %zu  KERNEL loaded %zu locked %zu local %zu "
      "instances %zu\n",
      when, frame, residentKiB(), u.windows, u.timers, u.hooks, u.deviceContexts, g.deviceContexts,
      g.bitmaps, g.brushes, g.palettes, k.loadedResources, k.lockedResources, k.localBlocks,
      k.procInstances);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 1'000'000;
  const int width = argc > 3 ? std::atoi(argv[2]) : 640;
  const int height = argc > 3 ? std::atoi(argv[3]) : 480;
  if (frames < 1 || width < 1 || height < 1) {
    std::fprintf(stderr, "usage: kavrin-soak [FRAMES] [WIDTH HEIGHT]\n");
    return 2;
  }
  host::HeadlessHost screen(width, height);
  screen.setCalendarSeconds(1'700'000'000);
  long frame = 0;
  long startKiB = 0;
  // The first batch ends at frame 10: everything is loaded and the actors are moving.
  screen.onSleep = [&](host::HeadlessHost& h) {
    ++frame;
    h.clearSounds();
    if (frame == 10) {
      report("start", frame - 2);
      startKiB = residentKiB();
    }
    if (frame - 2 == frames) {
      report("end", frame - 2);
      std::printf("resident memory grew by %ld KiB\n", residentKiB() - startKiB);
      h.schedule(h.milliseconds(), host::Event{.type = host::EventType::kTerminate});
    }
  };
  platform::ProgramDescription alone = kProgram;
  alone.instanceName = nullptr;
  const int exitCode = platform::runProgram(screen, alone, "/s");
  report("after", frame - 2);
  return exitCode;
}
