// The frame clock: ten frames per timer message, 16 ms from start to start, no wait after a
// long frame, through the clock's wrap; what the first timer message does; WM_ERASEBKGND.
#include <algorithm>
#include <vector>

#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/mmsystem/mmsystem.h"
#include "platform/user/user.h"
#include "render/frame_clock.h"
#include "render/render_state.h"
#include "saver_program.h"
#include "trace_run.h"

namespace {

using FrameClock = SaverProgram;

// A frame routine that takes the time its case gives it, on the host's virtual clock.
struct TimedFrames {
  host::HeadlessHost* host = nullptr;
  // Indexed by frame. Frames past the end of the list leave the clock where it is, so an empty
  // list means that every frame is instant.
  std::vector<DWORD> durations;
  std::vector<DWORD> starts;
};
// The frame routine receives only a window handle, so the case's record reaches it through this
// pointer. It must be set before PaceFrames runs, since TimedFrame dereferences it unchecked.
TimedFrames* gTimed = nullptr;

// Notes when the frame began, then moves the virtual clock forward to mimic work. The sum is a
// DWORD, so it wraps just as the clock does.
void TimedFrame(HWND) {
  TimedFrames& t = *gTimed;
  const DWORD start = timeGetTime();
  const std::size_t index = t.starts.size();
  t.starts.push_back(start);
  if (index < t.durations.size()) t.host->setClock(start + t.durations[index]);
}

// One run of PaceFrames: the clock it begins at, how long its frames take, and the start times and
// number of waits that must result.
struct PacingCase {
  const char* name;
  DWORD clock;
  std::vector<DWORD> durations;  // of the first frames; the others take no time
  std::vector<DWORD> starts;
  std::size_t waits;
};

// Starts are 16 ms apart unless a frame overruns. In the 20 ms case the third frame starts at 32
// and ends at 52, so the fourth starts at 52 with no wait and the next at 68: the lost time is not
// caught up, and nine waits remain of ten. In the wrap case 0xFFFFFFF8 + 16 comes round to 8.
TEST_F(FrameClock, PacesTenFramesSixteenMillisecondsFromStartToStart) {
  const std::vector<PacingCase> cases = {
      {"instant frames", 1000, {},
       {1000, 1016, 1032, 1048, 1064, 1080, 1096, 1112, 1128, 1144}, 10},
      {"8 ms before the wrap", 0xFFFFFFF8, {},
       {0xFFFFFFF8, 8, 24, 40, 56, 72, 88, 104, 120, 136}, 10},
      {"a 20 ms frame is followed at once", 0, {0, 0, 20},
       {0, 16, 32, 52, 68, 84, 100, 116, 132, 148}, 9},
      {"a frame of exactly 16 ms", 0, {16}, {0, 16, 32, 48, 64, 80, 96, 112, 128, 144}, 9},
      {"a 10 ms frame waits 6 more", 0, {10}, {0, 16, 32, 48, 64, 80, 96, 112, 128, 144}, 10},
  };
  // PaceFrames is called directly here, not through run or runInside, so the test installs the
  // host itself.
  host::install(&host);
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TimedFrames timed{&host, c.durations, {}};
    gTimed = &timed;
    // The sleep handler adds one entry to frames per wait, so clearing the list makes its size the
    // count of waits for this case alone.
    frames.clear();
    host.setClock(c.clock);
    PaceFrames(HWND(), TimedFrame);
    EXPECT_EQ(timed.starts, c.starts);
    EXPECT_EQ(frames.size(), c.waits) << "waits";
  }
  // The last case's record has gone out of scope, so the pointer must not outlive the loop.
  gTimed = nullptr;
}

TEST_F(FrameClock, FirstTimerMessageLoadsThenPlacesThenAnimatesEightFrames) {
  constexpr std::uint16_t kSeed = 777;
  host.setCalendarSeconds(CalendarForSeed(kSeed));
  // Delivered once the first batch is over.
  host.schedule(170, events::Key(VK_SPACE));
  std::vector<COLORREF> afterPlacing, afterFirstAnimated;
  std::vector<COLORREF> snapshot;
  // The capture copies the existing handler before the assignment replaces it. Calling that copy
  // first adds the current frame to the list, so frames.size() below is the number of the frame
  // just finished.
  host.onSleep = [&, record = host.onSleep](host::HeadlessHost& h) {
    record(h);
    if (frames.size() == 1) {
      for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) snapshot.push_back(GetPixel(gRender.backBufferDc, x, y));
      }
    }
    if (frames.size() == 2) afterPlacing = WindowPixels(gShell.saverWindow);
    if (frames.size() == 3) afterFirstAnimated = WindowPixels(gShell.saverWindow);
  };

  EXPECT_EQ(run("/s"), 0);

  ASSERT_EQ(frames.size(), 10u) << "one batch";
  // Frame times run from 160 to 304. The key falls due at 170, inside the batch, yet all ten
  // frames run, because input is not taken between the frames of a batch.
  for (std::size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].time, 160 + 16 * i);
  EXPECT_EQ(frames[0].resourcesLoaded, 1);
  EXPECT_EQ(frames[0].actorsPlaced, 0);
  EXPECT_EQ(frames[0].lockedResources, 4u) << "the four sounds, the sheet already freed";
  EXPECT_EQ(frames[0].actors, (std::array<Actor, 2>{})) << "nothing placed in frame 1";
  EXPECT_EQ(frames[1].actorsPlaced, 1);

  // Eight animated frames plus the placement, for two actors, make 18 trace lines. Trace frame 0
  // is the placement, which is frames[1], hence the offset of one in the loop: trace frame 8 is
  // compared with frames[9].
  const std::vector<TraceLine> trace = RunTrace(kSeed, kScreenWidth, kScreenHeight, 8);
  ASSERT_EQ(trace.size(), 18u);
  for (long frame = 0; frame <= 8; ++frame) {
    for (int actor = 1; actor <= 2; ++actor) {
      EXPECT_EQ(LineOf(frame, actor, frames[std::size_t(frame + 1)].actors[actor - 1]),
                TraceOf(trace, frame, actor));
    }
  }

  std::vector<COLORREF> desktop;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The desktop pixel holds red in its third byte and blue in its lowest, while a COLORREF has
      // them the other way round. 0x112233 therefore becomes RGB(0x11, 0x22, 0x33), which is
      // 0x332211.
      const std::uint32_t p = DesktopPixel(x, y);
      desktop.push_back(RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p)));
    }
  }
  EXPECT_EQ(snapshot, desktop) << "the back buffer holds the desktop after frame 1";
  EXPECT_EQ(afterPlacing, desktop) << "frames 1 and 2 draw nothing";
  ASSERT_EQ(afterFirstAnimated.size(), desktop.size());
  // A fatal assertion ends the test at the first black pixel instead of reporting each one.
  for (COLORREF pixel : afterFirstAnimated) {
    ASSERT_NE(pixel, RGB(0, 0, 0)) << "the first animated frame's erases find nothing drawn";
  }
  expectNothingLive(true);
}

TEST_F(FrameClock, AnyTimerIdentifierRunsABatch) {
  constexpr std::uint16_t kSeed = 4242;
  host.setCalendarSeconds(CalendarForSeed(kSeed));
  std::vector<std::size_t> framesAfter;
  // Starting from -1 shows that the zeros checked later were really returned by the window.
  LRESULT otherResult = -1, frameTimerResult = -1;
  EXPECT_EQ(runInside([&](HINSTANCE instance, HINSTANCE) {
              HWND window = OpenSaverWindow(instance);
              otherResult = SendMessage(window, WM_TIMER, 7, 0);
              framesAfter.push_back(frames.size());
              frameTimerResult = SendMessage(window, WM_TIMER, kFrameTimerId, 0);
              framesAfter.push_back(frames.size());
              DestroyWindow(window);
              return 0;
            }),
            0);
  EXPECT_EQ(otherResult, 0);
  EXPECT_EQ(frameTimerResult, 0);
  EXPECT_EQ(framesAfter, (std::vector<std::size_t>{10, 20}));
  // Of the 20 frames the first two load and place, which leaves 18 animated ones. The second batch
  // carries on from the first: frames[9] is trace frame 8 and frames[19] is trace frame 18.
  const std::vector<TraceLine> trace = RunTrace(kSeed, kScreenWidth, kScreenHeight, 18);
  ASSERT_EQ(frames.size(), 20u);
  for (int actor = 1; actor <= 2; ++actor) {
    EXPECT_EQ(LineOf(8, actor, frames[9].actors[actor - 1]), TraceOf(trace, 8, actor));
    EXPECT_EQ(LineOf(18, actor, frames[19].actors[actor - 1]), TraceOf(trace, 18, actor));
  }
  expectNothingLive(true);
}

TEST_F(FrameClock, RunsOnAcrossTheClocksWrap) {
  // The clock wraps 301 ms after this value. The first frame comes at kStart + 160, so the tenth,
  // 144 ms later, is the first past the wrap, at time 3.
  constexpr DWORD kStart = 0xFFFFFFFFu - 300;
  host.setClock(kStart);
  host.setCalendarSeconds(CalendarForSeed(99));
  // This sum wraps too, to 1199. The event is thus due 1500 ms after the start although its number
  // is smaller than the starting clock.
  host.schedule(kStart + 1500, events::Of(host::EventType::kTerminate));

  EXPECT_EQ(run("/s"), 0);

  ASSERT_GT(frames.size(), 80u);
  EXPECT_EQ(frames.front().time, kStart + 160);
  bool wrapped = false;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    // Unsigned subtraction gives 16 even across the wrap, as in 3 - 0xFFFFFFF3. The check also
    // covers neighbouring frames of different batches, so no gap may appear between batches.
    ASSERT_EQ(DWORD(frames[i].time - frames[i - 1].time), 16u) << "frame " << i;
    wrapped |= frames[i].time < frames[i - 1].time;
  }
  EXPECT_TRUE(wrapped);

  // The seed is the calendar time at the placement, which the clock's seconds move on.
  const std::uint16_t seed = std::uint16_t(CalendarForSeed(99) + frames[1].time / 1000);
  // The first two frames load and place without animating, so they are left out of the trace's
  // frame count.
  const long animated = long(frames.size()) - 2;
  const std::vector<TraceLine> trace = RunTrace(seed, kScreenWidth, kScreenHeight, int(animated));
  for (int actor = 1; actor <= 2; ++actor) {
    EXPECT_EQ(LineOf(animated, actor, frames.back().actors[actor - 1]),
              TraceOf(trace, animated, actor));
  }
  expectNothingLive(true);
}

TEST_F(FrameClock, EraseBackgroundPaintsNothing) {
  std::vector<COLORREF> before, afterErase, afterPaint;
  LRESULT eraseResult = -1;
  EXPECT_EQ(runInside([&](HINSTANCE instance, HINSTANCE) {
              HWND window = OpenSaverWindow(instance);
              SendMessage(window, WM_TIMER, kFrameTimerId, 0);
              before = WindowPixels(window);
              HDC dc = GetDC(window);
              // The message is sent directly with a real device context, so a handler that did
              // erase would change the pixels compared below. The zero result says that the
              // background was not erased.
              eraseResult = SendMessage(window, WM_ERASEBKGND, dc.value, 0);
              ReleaseDC(window, dc);
              afterErase = WindowPixels(window);
              // Painting asks the window to erase itself, which it declines.
              InvalidateRect(window, nullptr, TRUE);
              // Sends the paint at once instead of leaving it for a message loop, so its effect is
              // there to be read on the next line.
              UpdateWindow(window);
              afterPaint = WindowPixels(window);
              DestroyWindow(window);
              return 0;
            }),
            0);
  EXPECT_EQ(eraseResult, 0);
  ASSERT_EQ(before.size(), std::size_t(kScreenWidth * kScreenHeight));
  EXPECT_NE(std::count(before.begin(), before.end(), RGB(0, 0, 0)), std::ptrdiff_t(before.size()))
      << "the window shows the desktop, which a black erase would change";
  EXPECT_TRUE(afterErase == before);
  EXPECT_TRUE(afterPaint == before);
}

}  // namespace
