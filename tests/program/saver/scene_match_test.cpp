// The scene that the whole program animates for a seed and screen is, frame by frame, the one
// kavrin-trace prints for that seed and play area.
#include <vector>

#include "program_state.h"
#include "saver_program.h"
#include "trace_run.h"

namespace {

using SceneMatch = SaverProgram;

struct SceneCase {
  std::uint16_t seed;
  int width;
  int height;
};

TEST_F(SceneMatch, EveryAnimatedFrameIsTheTracesFrame) {
  for (const SceneCase& c : {SceneCase{4242, 320, 200}, SceneCase{7, 640, 480},
                             SceneCase{65535, 800, 600}}) {
    SCOPED_TRACE(testing::Message() << c.seed << " on " << c.width << " x " << c.height);
    ResetProgramState();
    frames.clear();
    const auto record = host.onSleep;
    host = host::HeadlessHost(c.width, c.height);
    host.onSleep = record;
    host.setCalendarSeconds(CalendarForSeed(c.seed));
    host.schedule(3000, events::Of(host::EventType::kTerminate));
    EXPECT_EQ(run("/s"), 0);

    ASSERT_GT(frames.size(), 150u);
    const long animated = long(frames.size()) - 2;
    const std::vector<TraceLine> trace = RunTrace(c.seed, c.width, c.height, int(animated));
    ASSERT_EQ(trace.size(), std::size_t(2 * (animated + 1)));
    for (long frame = 0; frame <= animated; ++frame) {
      for (int actor = 1; actor <= 2; ++actor) {
        ASSERT_EQ(LineOf(frame, actor, frames[std::size_t(frame + 1)].actors[actor - 1]),
                  TraceOf(trace, frame, actor));
      }
    }
    expectNothingLive(true);
  }
}

}  // namespace
