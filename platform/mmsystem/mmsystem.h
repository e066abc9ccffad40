// The layer's MMSYSTEM as the program calls it: the millisecond clock and sndPlaySound from
// memory (a locked WAVE resource of the program's, say), on one channel. Sound files, system
// sound aliases, looping, other devices and the MCI are not here.
#pragma once

#include "platform/types.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// Milliseconds since the host started; a 32-bit counter that wraps.
DWORD timeGetTime();

// With SND_MEMORY, sound points to a whole RIFF WAVE image; its RIFF header says how many
// bytes are read, and the memory must hold that many. A null sound stops whatever plays and
// gives TRUE. FALSE when nothing could be played: no SND_MEMORY (a name), SND_LOOP, a
// malformed or non-PCM image, or SND_NOSTOP while a sound plays; the channel is then unchanged.
// Without SND_ASYNC the call returns once the sound has played.
BOOL sndPlaySound(LPCSTR sound, UINT flags);

// The layer's one addition: returns once `milliseconds` have passed, so that a frame clock
// waits without holding a processor.
void Sleep(DWORD milliseconds);
