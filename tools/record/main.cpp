// kavrin-record SEED WIDTH HEIGHT FRAMES OUT [--desktop PICTURE.png] [--every K] [--last]
// Runs the whole saver ("/s") on the headless host, with the calendar time chosen so that the
// scene is the one kavrin-trace prints for SEED, and writes what the screen showed: an
// animated PNG of every K-th animated frame from 1 to FRAMES at the real frame timing, or with
// --last one PNG of the screen after frame FRAMES. The animation's default image, for viewers
// that do not play it, is the first frame that shows most of both fighters.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/headless/headless_host.h"
#include "platform/startup/program.h"
#include "platform/startup/program_entry.h"
#include "tools/record/fighters_in_view.h"
#include "tools/record/picture_fit.h"
#include "tools/record/png_writer.h"
#include "tools/sheetgen/sheet.h"

namespace {

// Frames before the first animated one: loading, then placing the actors.
constexpr long kSetUpFrames = 2;
// A calendar time in 2023 whose low 16 bits are 0, so that adding the seed gives the seed.
constexpr std::int64_t kCalendarBase = 1'700'000'000LL & ~0xFFFFLL;

struct Options {
  long seed = 0;
  long width = 0;
  long height = 0;
  long frames = 0;
  std::string out;
  std::optional<std::string> desktop;
  long every = 2;
  bool last = false;
};

int usage() {
  std::fprintf(stderr,
               "usage: kavrin-record SEED WIDTH HEIGHT FRAMES OUT [--desktop PICTURE.png] "
               "[--every K] [--last]\n"
               "  SEED 0-65535, WIDTH and HEIGHT 1-32767 (at most %zu pixels), FRAMES and K "
               "from 1\n",
               Surface::kMaxPixels);
  return 2;
}

bool number(std::string_view text, long low, long high, long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

std::optional<Options> parse(int argc, char** argv) {
  Options o;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--last") {
      o.last = true;
    } else if (arg == "--every" && i + 1 < argc) {
      if (!number(argv[++i], 1, 1'000'000'000, o.every)) return std::nullopt;
    } else if (arg == "--desktop" && i + 1 < argc) {
      o.desktop = argv[++i];
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      bool ok = true;
      switch (positional++) {
        case 0: ok = number(arg, 0, 65535, o.seed); break;
        case 1: ok = number(arg, 1, Surface::kMaxSide, o.width); break;
        case 2: ok = number(arg, 1, Surface::kMaxSide, o.height); break;
        case 3: ok = number(arg, 1, 2'147'483'647, o.frames); break;
        case 4: o.out = std::string(arg); break;
        default: ok = false;
      }
      if (!ok) return std::nullopt;
    }
  }
  if (positional != 5 || !Surface::sizeAllowed(int(o.width), int(o.height))) return std::nullopt;
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parse(argc, argv);
  if (!options) return usage();
  const Options& o = *options;
  host::HeadlessHost screen(int(o.width), int(o.height));
  screen.setCalendarSeconds(kCalendarBase + o.seed);
  if (o.desktop) {
    std::optional<Surface> picture;
    if (!record::readPng(*o.desktop, picture)) {
      std::fprintf(stderr, "kavrin-record: cannot read %s as a PNG picture\n", o.desktop->c_str());
      return 2;
    }
    screen.setDesktop(record::fitted(*picture, int(o.width), int(o.height)));
  }

  record::AnimationWriter animation;
  std::optional<Surface> lastFrame;
  long frame = 0;
  DWORD previousCapture = 0;
  bool captured = false;
  const record::FightersInView inView(sheetgen::RenderSheet().sheet);
  double bestView = 0;
  // Each frame of the saver ends in its wait for the next, after its flush reached the screen.
  screen.onSleep = [&](host::HeadlessHost& h) {
    const long animated = ++frame - kSetUpFrames;
    if (animated < 1 || animated > o.frames) return;
    if (o.last) {
      if (animated == o.frames) lastFrame = h.screen();
    } else if ((animated - 1) % o.every == 0) {
      if (captured) animation.setLastDelay(int(h.milliseconds() - previousCapture));
      animation.addFrame(h.screen(), int(16 * o.every));
      // The first frame shows the desktop alone; a viewer that shows one picture gets the
      // first frame that shows most of both fighters.
      if (const double view = inView.share(gActors, int(o.width), int(o.height)); view > bestView) {
        animation.setDefaultImage(h.screen());
        bestView = view;
      }
      previousCapture = h.milliseconds();
      captured = true;
    }
    if (animated == o.frames) h.schedule(h.milliseconds(), host::Event{.type = host::EventType::kTerminate});
  };
  // A recording is no copy of the saver on the desktop: it takes no instance lock and locks
  // nothing, so damaged settings only give it their defaults.
  platform::ProgramDescription alone = kProgram;
  alone.instanceName = nullptr;
  alone.requiredProfile = nullptr;
  const int exitCode = platform::runProgram(screen, alone, "/s");
  if (exitCode != 0 || (o.last ? !lastFrame : animation.frameCount() == 0)) {
    std::fprintf(stderr, "kavrin-record: the saver ended (code %d) before frame %ld\n", exitCode, o.frames);
    return 1;
  }
  const bool written = o.last ? record::writeFile(o.out, record::encodePng(*lastFrame)) : animation.write(o.out);
  if (!written) {
    std::fprintf(stderr, "kavrin-record: cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
