// One animated frame of the saver (two erases, two updates with their drawings, one flush)
// with the program's real sprite sheet, at three screen sizes.
#include <benchmark/benchmark.h>

#include "core/scene.h"
#include "drawing_seam.h"
#include "platform/gdi/gdi.h"
#include "test_window.h"
#include "program_state.h"
#include "render/animated_frame.h"
#include "render/surfaces.h"
#include "program/saver_module.h"
#include "common/shell_state.h"

namespace {

void AnimatedFrame(benchmark::State& state) {
  ResetProgramState();
  gShell.appInstance = RegisterSaverModule();
  const auto width = std::int16_t(state.range(0));
  const auto height = std::int16_t(state.range(1));
  HWND window = CreateTestWindow(RECT{0, 0, width, height});
  CreateBackBuffer(window);
  HDC dc = GetDC(window);
  LoadSpriteSheet(dc);
  DrawingSeam seam(window, dc, 7);
  PlaceActors(seam);
  ReleaseDC(window, dc);

  for (auto _ : state) {
    dc = GetDC(window);
    seam.setDc(dc);
    AnimateFrame(seam, dc);
    ReleaseDC(window, dc);
  }
  ReleaseSurfaces();
  DestroyWindow(window);
}

BENCHMARK(AnimatedFrame)->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
