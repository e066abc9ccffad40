// The host's one channel of sound on an SDL audio device, opened at the first sound (in the
// sound's own format; SDL converts to the device's). A sound cut off by the next one or by a
// stop fades out over a few milliseconds rather than ending mid-waveform. When no device opens,
// sounds go silently nowhere, and SDL's audio is closed again so that nothing of it stays
// awake. Queued playback, so no callback thread of ours touches the samples.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "platform/host/host.h"

namespace host {

class SdlSound {
 public:
  SdlSound() = default;
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Replaces whatever plays: the old sound fades out, then the new one starts. A sound in
  // another format than the last reopens the device, which ends the old one at once. Formats
  // other than 8- or 16-bit, one or two channels, play nothing.
  void play(const PcmFormat& format, std::span<const BYTE> samples);
  // Fades out what plays.
  void stop();
  // A sound is playing; the fade of one that was stopped does not count.
  bool playing() const;

 private:
  bool openFor(const PcmFormat& format);
  void close();
  // What the device has not taken yet gives way to its own fade, followed by `next`.
  void replaceQueued(std::span<const BYTE> next);

  SDL_AudioDeviceID device_ = 0;
  PcmFormat format_;
  // Everything queued since the last replacement: its last bytes are the ones SDL still holds.
  std::vector<BYTE> queued_;
  bool soundQueued_ = false;
  bool subsystemStarted_ = false;
  bool unavailable_ = false;  // no device would open: stop asking
};

}  // namespace host
