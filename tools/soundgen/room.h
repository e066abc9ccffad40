// A small, bright room around the dry sounds, so that a shout is heard in a space rather than
// inside the listener's head: parallel damped comb filters for the decay, then all-passes to
// thicken the echoes into a wash.
#pragma once

#include "tools/soundgen/signal.h"

namespace soundgen {

// Adds the room's response to mix at the level wet; decay is the time to fall by 60 dB.
void addRoom(Signal& mix, float wet, float decay);

}  // namespace soundgen
