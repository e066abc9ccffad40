// kavrin-timing ARGUMENTS...: runs the real program on the SDL host, as `kavrin` does, with a
// host in between that notes when things happen, and prints on exit: the time from start to the
// cover mapped with its grabs taken, to the first animated frame's flush, the frame-start
// intervals inside each batch (median, 99th percentile, longest), and the time from the key,
// click or move that ended the saver to the end of the run. Used by bench/display_timing.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "forwarding_host.h"
#include "platform/host/sdl/display_hosts.h"
#include "platform/host/sdl/termination_signals.h"
#include "platform/startup/program_entry.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start, Clock::time_point then) {
  return std::chrono::duration<double, std::milli>(then - start).count();
}

class TimingHost final : public ForwardingHost {
 public:
  TimingHost(host::Host& inner, Clock::time_point start) : ForwardingHost(inner), start_(start) {}

  void setCovered(bool covered) override {
    ForwardingHost::setCovered(covered);
    if (covered && !covered_) covered_ = Clock::now();
  }
  void sleepUntil(DWORD when) override {
    // Each frame ends in this wait, after its flush was presented (when it drew anything:
    // the actors start outside the screen).
    ++frames_;
    if (frames_ == 3) firstFlush_ = Clock::now();
    ForwardingHost::sleepUntil(when);
    const Clock::time_point woke = Clock::now();
    // Frames 2 to 10 of a batch start when the wait of the frame before ends.
    if (frames_ % 10 != 1 && frames_ % 10 != 0 && frames_ > 10) {
      intervals_.push_back(since(previousWake_, woke));
    }
    previousWake_ = woke;
  }
  std::optional<host::Event> waitEvent(std::optional<DWORD> deadline) override {
    std::optional<host::Event> event = ForwardingHost::waitEvent(deadline);
    if (event &&
        (event->type == host::EventType::kKeyDown || event->type == host::EventType::kButtonDown ||
         event->type == host::EventType::kMouseMove)) {
      lastInput_ = Clock::now();
    }
    return event;
  }

  void report(Clock::time_point end) {
    std::printf("start to cover mapped and grabbed: %.1f ms\n",
                covered_ ? since(start_, *covered_) : -1.0);
    std::printf("start to the first animated frame's flush: %.1f ms\n",
                firstFlush_ ? since(start_, *firstFlush_) : -1.0);
    if (!intervals_.empty()) {
      std::vector<double> sorted = intervals_;
      std::sort(sorted.begin(), sorted.end());
      const auto at = [&](double share) { return sorted[std::size_t(share * double(sorted.size() - 1))]; };
      std::printf("frame intervals inside a batch (%zu): median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                  sorted.size(), at(0.5), at(0.99), sorted.back());
    }
    if (lastInput_) std::printf("last input to the end of the run: %.1f ms\n", since(*lastInput_, end));
  }

 private:
  Clock::time_point start_;
  std::optional<Clock::time_point> covered_;
  std::optional<Clock::time_point> firstFlush_;
  std::optional<Clock::time_point> lastInput_;
  Clock::time_point previousWake_;
  long frames_ = 0;
  std::vector<double> intervals_;
};

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += (i > 1 ? " " : "") + std::string(argv[i]);
  std::string error;
  const host::TerminationSignals signals(false);
  host::DisplayHostOptions options;
  options.host.terminationFd = signals.fd();
  std::unique_ptr<host::Host> sdl = host::startDisplayHost(std::move(options), error);
  if (!sdl) {
    std::fprintf(stderr, "kavrin-timing: %s\n", error.c_str());
    return 1;
  }
  std::printf("start to the SDL host started: %.1f ms\n", since(start, Clock::now()));
  TimingHost timing(*sdl, start);
  const int exitCode = platform::runProgram(timing, kProgram, arguments);
  timing.report(Clock::now());
  return exitCode;
}
