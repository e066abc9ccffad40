// The host's one channel of sound on an SDL audio device, opened at the first sound (in the
// sound's own format; SDL converts to the device's). When no device opens, sounds go silently
// nowhere. Queued playback, so no callback thread of ours touches the samples.
#pragma once

#include <SDL.h>

#include <span>

#include "platform/host/host.h"

namespace host {

class SdlSound {
 public:
  SdlSound() = default;
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Replaces whatever plays. Formats other than 8- or 16-bit, one or two channels, play nothing.
  void play(const PcmFormat& format, std::span<const BYTE> samples);
  void stop();
  bool playing() const;

 private:
  bool openFor(const PcmFormat& format);
  void close();

  SDL_AudioDeviceID device_ = 0;
  PcmFormat format_;
  bool subsystemStarted_ = false;
  bool unavailable_ = false;  // no device would open: stop asking
};

}  // namespace host
