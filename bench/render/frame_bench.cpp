// One animated frame of the saver (two erases, two updates with their drawings, one flush)
// with the program's real sprite sheet, at three screen sizes: back to back, where the
// caches stay warm, and after a 16 ms sleep each, as the live saver draws them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>

#include "core/scene.h"
#include "drawing_seam.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/mono_memo.h"
#include "test_window.h"
#include "program_state.h"
#include "render/animated_frame.h"
#include "render/surfaces.h"
#include "program/saver_module.h"
#include "common/shell_state.h"

namespace {

// The saver's window, surfaces and actors at the benchmark's size, for the life of a run.
class SaverScene {
 public:
  SaverScene(int width, int height) {
    ResetProgramState();
    gShell.appInstance = RegisterSaverModule();
    window_ = CreateTestWindow(RECT{0, 0, std::int16_t(width), std::int16_t(height)});
    CreateBackBuffer(window_);
    HDC dc = GetDC(window_);
    LoadSpriteSheet(dc);
    seam_.emplace(window_, dc, 7);
    PlaceActors(*seam_);
    ReleaseDC(window_, dc);
  }
  ~SaverScene() {
    ReleaseSurfaces();
    DestroyWindow(window_);
  }

  void animateFrame() {
    HDC dc = GetDC(window_);
    seam_->setDc(dc);
    AnimateFrame(*seam_, dc);
    ReleaseDC(window_, dc);
  }

 private:
  HWND window_;
  std::optional<DrawingSeam> seam_;
};

void reportMemo(benchmark::State& state) {
  state.counters["memo_KiB"] = double(gdi::monoMemoUse().bytes) / 1024.0;
}

void AnimatedFrame(benchmark::State& state) {
  SaverScene scene(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) scene.animateFrame();
  reportMemo(state);
}

// The frame's own time only, each after the 16 ms that the live saver sleeps between frames.
void AnimatedFrameAfterSleep(benchmark::State& state) {
  SaverScene scene(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
    const auto start = std::chrono::steady_clock::now();
    scene.animateFrame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
  reportMemo(state);
}

BENCHMARK(AnimatedFrame)->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimatedFrameAfterSleep)->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})
    ->UseManualTime()->Iterations(250)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
