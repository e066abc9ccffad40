// Plays the fighter's sequences as the saver does, through the behaviour routines and the
// step sequencer, recording the step, position and facing of every update.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sheetgen {

struct PlacedStep {
  int step = -1;  // index in the step table
  int x = 0;      // integer position of the actor
  int y = 0;
  std::uint8_t facing = 0;
};

struct Playback {
  std::string name;
  std::vector<PlacedStep> updates;
};

// The stance played with the sequencer alone.
Playback PlayStance();

// One phase of a routine, from its start to the update that hands over to the next phase.
Playback PlayPhase(const std::string& name, std::uint8_t routine, std::uint8_t phase);

// A whole cycle of a routine, until it comes back to phase 0.
Playback PlayCycle(const std::string& name, std::uint8_t routine);

// The nine sequences (the dive and the roll in the one phase that plays both) and the three
// routines' whole cycles.
std::vector<Playback> AllPlaybacks();

}  // namespace sheetgen
