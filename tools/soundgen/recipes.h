// The four effects, each composed into a silent mix of its exact length.
#pragma once

#include "tools/soundgen/signal.h"

namespace soundgen {

// "Hyah!" with a whoosh that rises with the fist: the rising punch.
void composeRisingPunch(Signal& mix);
// A short, sharp "Hai!": the start of the double punch.
void composeDoublePunch(Signal& mix);
// A long "Hi-yaaah!" with air rushing past: the second punch's take-off.
void composeTakeOff(Signal& mix);
// A bright brass call ending on a major chord: the victory pose.
void composeVictory(Signal& mix);

}  // namespace soundgen
