// USER's message loop with nothing to deliver: PeekMessage on an empty queue, and GetMessage
// whose wait ends on a timer, with 1 and 20 windows shown and painted. These calls run once per
// frame and more, so their cost must not grow with the handle table, only with the windows.
#include <benchmark/benchmark.h>

#include "platform/host/headless/headless_host.h"
#include "platform/startup/program.h"
#include "platform/user/user.h"

namespace {

constexpr UINT kTimerId = 1;

LRESULT plainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The layer on a headless host with `count` shown windows, every one of them painted.
class Desktop {
 public:
  explicit Desktop(int count) {
    platform::resetLayer();
    platform::startLayer(host_);
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = plainProcedure;
    windowClass.lpszClassName = "Bench";
    RegisterClass(&windowClass);
    for (int i = 0; i < count; ++i) {
      const HWND window = CreateWindow("Bench", "", WS_POPUP | WS_VISIBLE, 10 * i, 10 * i, 200,
                                       150, nullptr, nullptr, nullptr, nullptr);
      if (i == 0) firstWindow_ = window;
    }
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  ~Desktop() { platform::resetLayer(); }
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  HWND firstWindow() const { return firstWindow_; }

 private:
  host::HeadlessHost host_{640, 480};
  HWND firstWindow_;
};

void BM_PeekMessageEmptyQueue(benchmark::State& state) {
  Desktop desktop(int(state.range(0)));
  MSG message;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  }
}
BENCHMARK(BM_PeekMessageEmptyQueue)->Arg(1)->Arg(20);

// The queue is empty each time: GetMessage looks, waits on the host until the timer is due
// (the headless clock moves there at once) and looks again.
void BM_GetMessageWaitsForTimer(benchmark::State& state) {
  Desktop desktop(int(state.range(0)));
  SetTimer(desktop.firstWindow(), kTimerId, 1, nullptr);
  MSG message;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetMessage(&message, nullptr, 0, 0));
  }
  if (message.message != WM_TIMER) state.SkipWithError("GetMessage took no WM_TIMER");
}
BENCHMARK(BM_GetMessageWaitsForTimer)->Arg(1)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
