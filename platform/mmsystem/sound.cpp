// sndPlaySound on the host's one sound channel: a RIFF WAVE image from memory, played at once
// or waited for, a new sound replacing the old. Names of files and of system sound aliases are
// not played (there are none in this layer), nor are looping sounds or a default sound.
#include "platform/host/host.h"
#include "platform/mmsystem/host_wait.h"
#include "platform/mmsystem/mmsystem.h"
#include "platform/mmsystem/sound_reset.h"
#include "platform/mmsystem/wave_file.h"

namespace {

// Stops the channel only while it plays, so the host's record shows only sounds cut short.
void stopPlaying(host::Host& host) {
  if (host.soundPlaying()) host.stopSound();
}

}  // namespace

// Every refusal leaves the channel as it was: a sound that cannot be played does not cut short
// the one that plays. SND_NODEFAULT changes nothing, since no default sound ever stands in.
BOOL sndPlaySound(LPCSTR sound, UINT flags) {
  host::Host& host = host::current();
  if (sound == nullptr) {
    stopPlaying(host);
    return TRUE;
  }
  if ((flags & SND_LOOP) || !(flags & SND_MEMORY)) return FALSE;
  if ((flags & SND_NOSTOP) && host.soundPlaying()) return FALSE;

  const BYTE* image = reinterpret_cast<const BYTE*>(sound);
  std::optional<mmsystem::WaveImage> wave = mmsystem::parseWave(mmsystem::riffImageAt(image));
  if (!wave) return FALSE;
  host.playSound(wave->format, wave->samples);
  if (!(flags & SND_ASYNC)) mmsystem::waitMilliseconds(mmsystem::durationMilliseconds(*wave));
  return TRUE;
}

namespace mmsystem {

void reset() { stopPlaying(host::current()); }

}  // namespace mmsystem
