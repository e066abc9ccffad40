// The sound channel's reset to program-start state, for tests that run the program's code
// one after another. The layer keeps no sound of its own (the host copies what it plays), so
// this only stops what still plays.
#pragma once

namespace mmsystem {

void reset();

}  // namespace mmsystem
