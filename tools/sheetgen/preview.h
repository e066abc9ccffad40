// Plays the fighter's sequences as the saver does, through the behaviour routines and the
// step sequencer, and places each update's frame at the actor's position as the drawing
// does, for animated previews and filmstrips of the art.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

std::vector<Playback> AllPlaybacks();

// Per playback an animated PNG at the real frame timing and a filmstrip PNG.
bool WritePreviews(const std::string& dir);
