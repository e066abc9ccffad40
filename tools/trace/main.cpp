// kavrin-trace SEED WIDTH HEIGHT FRAMES: runs the scene alone over the play area
// (0, 0, WIDTH, HEIGHT), seeded with SEED instead of the clock, and prints one CSV line per
// actor and frame, so the animation can be compared frame by frame with another model.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/scene.h"

namespace {

class TraceSeam final : public SceneSeam {
 public:
  TraceSeam(std::uint16_t seed, std::int16_t width, std::int16_t height)
      : seed_(seed), area_{0, 0, width, height} {}

  PlayArea playArea() override { return area_; }
  std::uint16_t seedTime() override { return seed_; }
  void drawActor(Actor& actor) override {
    if (actor.step != nullptr) actor.drawnStep = actor.step;
  }
  void playSoundCue(int cue) override { lastCue_ = cue; }

  // The cue played since the last call, or 0.
  int takeCue() {
    const int cue = lastCue_;
    lastCue_ = 0;
    return cue;
  }

 private:
  std::uint16_t seed_;
  PlayArea area_;
  int lastCue_ = 0;
};

// A whole decimal number within [low, high], or nothing.
std::optional<long long> ParseNumber(std::string_view text, long long low, long long high) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

void PrintLine(long long frame, int actorNumber, const Actor& actor, int sound) {
  std::printf("%lld,%d,%u,%u,%u,%u,%ld,%ld,%d,%d\n", frame, actorNumber, unsigned(actor.routine),
              unsigned(actor.phase), unsigned(actor.subState), unsigned(actor.facing),
              long(actor.x), long(actor.y), StepIndex(actor.step), sound);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<long long> seed, width, height, frames;
  if (argc == 5) {
    seed = ParseNumber(argv[1], 0, 65535);
    width = ParseNumber(argv[2], 1, 32767);
    height = ParseNumber(argv[3], 1, 32767);
    frames = ParseNumber(argv[4], 0, 2147483647LL);
  }
  if (!seed || !width || !height || !frames) {
    std::fprintf(stderr,
                 "usage: kavrin-trace SEED WIDTH HEIGHT FRAMES  (SEED 0-65535, WIDTH and HEIGHT "
                 "1-32767, FRAMES 0-2147483647)\n");
    return 2;
  }

  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

  TraceSeam seam{std::uint16_t(*seed), std::int16_t(*width), std::int16_t(*height)};
  ResetScene();
  PlaceActors(seam);
  std::puts("frame,actor,routine,phase,subState,facing,x,y,step,sound");
  PrintLine(0, 1, gActors[0], 0);
  PrintLine(0, 2, gActors[1], 0);
  for (long long frame = 1; frame <= *frames; ++frame) {
    int sounds[2];
    for (int i = 0; i < 2; ++i) {
      UpdateActor(seam, gActors[i]);
      sounds[i] = seam.takeCue();
    }
    PrintLine(frame, 1, gActors[0], sounds[0]);
    PrintLine(frame, 2, gActors[1], sounds[1]);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
