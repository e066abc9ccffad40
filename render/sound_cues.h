// The four sampled sounds of the fighters' moves: loaded and locked from the program's "WAVE"
// resources at the first frame, played from memory at the moves' cue points unless sound is
// off, and stopped and released when the saver window goes.
#pragma once

#include <array>

#include "platform/types.h"

struct SoundCue {
  HGLOBAL resource;            // null when the resource was not found or not loaded
  const BYTE* data = nullptr;  // the locked RIFF WAVE image; null when not locked

  friend bool operator==(const SoundCue&, const SoundCue&) = default;
};

constexpr int kSoundCueCount = 4;

// Cue n is gSoundCues[n - 1].
extern std::array<SoundCue, kSoundCueCount> gSoundCues;

void LoadSoundCues();
// Cue 1 to 4; other numbers play nothing.
void PlaySoundCue(int cue);
// Stops whatever plays first, then unlocks and frees each sound.
void ReleaseSoundCues();
