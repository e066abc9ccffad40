#include "render/sound_cues.h"

#include "common/resource_ids.h"
#include "common/saver_settings.h"
#include "common/shell_state.h"
#include "platform/kernel/kernel.h"
#include "platform/mmsystem/mmsystem.h"

std::array<SoundCue, kSoundCueCount> gSoundCues;

namespace {

constexpr const char* kCueNames[kSoundCueCount] = {"SOUND1", "SOUND2", "SOUND3", "SOUND4"};

}  // namespace

void LoadSoundCues() {
  for (int i = 0; i < kSoundCueCount; ++i) {
    SoundCue& cue = gSoundCues[i];
    HRSRC info = FindResource(gShell.appInstance, kCueNames[i], kSoundResourceType);
    if (!info) continue;
    cue.resource = LoadResource(gShell.appInstance, info);
    if (!cue.resource) continue;
    cue.data = static_cast<const BYTE*>(LockResource(cue.resource));
  }
}

void PlaySoundCue(int cue) {
  if (!gSettings.waveOn) return;
  if (cue < 1 || cue > kSoundCueCount) return;
  const BYTE* data = gSoundCues[cue - 1].data;
  if (data == nullptr) return;
  // Without SND_NOSTOP the latest cue cuts off whatever still plays: one shared channel.
  sndPlaySound(reinterpret_cast<LPCSTR>(data), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
}

void ReleaseSoundCues() {
  // A null sound stops playback; unlocking first could pull the memory from under it.
  sndPlaySound(nullptr, 0);
  for (SoundCue& cue : gSoundCues) {
    if (cue.data != nullptr) GlobalUnlock(cue.resource);
    if (cue.resource) FreeResource(cue.resource);
    // Emptied, so that nothing can play from memory that is gone.
    cue = SoundCue{};
  }
}
