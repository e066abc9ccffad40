// Opening, replacing and stopping the one sound on an SDL audio device.
#include "platform/host/sdl/sdl_sound.h"

namespace host {
namespace {

bool supported(const PcmFormat& format) {
  return (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         (format.channels == 1 || format.channels == 2) && format.samplesPerSecond >= 1000 &&
         format.samplesPerSecond <= 192000;
}

}  // namespace

SdlSound::~SdlSound() {
  close();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::openFor(const PcmFormat& format) {
  if (device_ != 0 && format_.channels == format.channels &&
      format_.samplesPerSecond == format.samplesPerSecond &&
      format_.bitsPerSample == format.bitsPerSample) {
    return true;
  }
  close();
  if (unavailable_) return false;
  if (!subsystemStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      return false;
    }
    subsystemStarted_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = format.samplesPerSecond;
  wanted.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  wanted.channels = Uint8(format.channels);
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts the sound's format to the device's itself.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    // No device now will be no device at the next sound either; asking again costs each
    // backend's probing.
    unavailable_ = true;
    return false;
  }
  format_ = format;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlSound::play(const PcmFormat& format, std::span<const BYTE> samples) {
  stop();
  if (!supported(format) || samples.empty() || !openFor(format)) return;
  const std::size_t frame = std::size_t(format.channels) * std::size_t(format.bitsPerSample / 8);
  const std::size_t whole = samples.size() - samples.size() % frame;
  if (whole > 0) SDL_QueueAudio(device_, samples.data(), Uint32(whole));
}

void SdlSound::stop() {
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

bool SdlSound::playing() const { return device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0; }

}  // namespace host
