/*
 * Turns the output of the trace tool into records and puts the program's actors into the same
 * form, so that tests can compare the two directly. RunTrace starts the tool and parses what it
 * prints, TraceOf picks a line from the result, and LineOf builds its counterpart from a live
 * actor. Sounds take a separate path through CuesOf.
 */
#include "trace_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "core/anim_step.h"

std::vector<TraceLine> RunTrace(std::uint16_t seed, int width, int height, int frames) {
  const std::string command = std::string(KAVRIN_TRACE_TOOL) + " " + std::to_string(seed) + " " +
                              std::to_string(width) + " " + std::to_string(height) + " " +
                              std::to_string(frames);
  std::vector<TraceLine> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A tool that cannot be run prints no header, so that case ends in an empty list as well.
  if (pipe == nullptr) return lines;
  char text[256];
  if (std::fgets(text, sizeof text, pipe) != nullptr) {  // the header
    TraceLine l;
    // Reading stops at the first line that does not give all ten values, so bad output shows as a
    // list that is too short.
    while (std::fscanf(pipe, "%ld,%d,%u,%u,%u,%u,%ld,%ld,%d,%d\n", &l.frame, &l.actor, &l.routine,
                       &l.phase, &l.subState, &l.facing, &l.x, &l.y, &l.step, &l.sound) == 10) {
      lines.push_back(l);
    }
  }
  ::pclose(pipe);
  return lines;
}

const TraceLine& TraceOf(const std::vector<TraceLine>& trace, long frame, int actor) {
  // Frame 3 of actor 2 is at 3 * 2 + 2 - 1 = 7. A frame beyond the trace makes at() throw.
  return trace.at(std::size_t(frame * 2 + actor - 1));
}

TraceLine LineOf(long frame, int actorNumber, const Actor& actor) {
  return TraceLine{frame, actorNumber, actor.routine, actor.phase, actor.subState, actor.facing,
                   long(actor.x), long(actor.y), StepIndex(actor.step), 0};
}

bool operator==(const TraceLine& a, const TraceLine& b) {
  // The sound column is compared on its own, through CuesOf.
  return a.frame == b.frame && a.actor == b.actor && a.routine == b.routine &&
         a.phase == b.phase && a.subState == b.subState && a.facing == b.facing && a.x == b.x &&
         a.y == b.y && a.step == b.step;
}

void PrintTo(const TraceLine& l, std::ostream* out) {
  *out << l.frame << "," << l.actor << "," << l.routine << "," << l.phase << "," << l.subState
       << "," << l.facing << "," << l.x << "," << l.y << "," << l.step << "," << l.sound;
}

std::vector<int> CuesOf(const std::vector<TraceLine>& trace, long lastFrame) {
  std::vector<int> cues;
  for (const TraceLine& line : trace) {
    // Frame 0 is the placement, so it is left out.
    if (line.frame >= 1 && line.frame <= lastFrame && line.sound != 0) cues.push_back(line.sound);
  }
  return cues;
}
