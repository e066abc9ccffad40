// What kavrin-trace prints for a seed and play area: one line per actor and frame, frame 0
// being the placement.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/actor.h"

struct TraceLine {
  long frame = 0;
  int actor = 0;
  unsigned routine = 0;
  unsigned phase = 0;
  unsigned subState = 0;
  unsigned facing = 0;
  long x = 0;
  long y = 0;
  int step = -1;
  int sound = 0;
};

// Runs the tool; the lines of frames 0 to `frames`, actor 1 before actor 2 in each.
std::vector<TraceLine> RunTrace(std::uint16_t seed, int width, int height, int frames);

// The trace's two lines of one frame.
const TraceLine& TraceOf(const std::vector<TraceLine>& trace, long frame, int actor);

// The actor as the trace prints it.
TraceLine LineOf(long frame, int actorNumber, const Actor& actor);

bool operator==(const TraceLine&, const TraceLine&);
void PrintTo(const TraceLine& line, std::ostream* out);

// The cues that sounded, in order: actor 1's before actor 2's within a frame.
std::vector<int> CuesOf(const std::vector<TraceLine>& trace, long lastFrame);
