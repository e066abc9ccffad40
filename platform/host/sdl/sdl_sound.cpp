// Opening, replacing and stopping the one sound on an SDL audio device, and the short fade that
// takes the place of the part of a sound that is cut off.
#include "platform/host/sdl/sdl_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace host {
namespace {

// How long a sound that is cut off takes to fade to silence: long enough that no step of the
// fade is heard as a click, short enough that the next sound does not come noticeably late.
constexpr int kFadeMilliseconds = 10;

bool supported(const PcmFormat& format) {
  return (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
         (format.channels == 1 || format.channels == 2) && format.samplesPerSecond >= 1000 &&
         format.samplesPerSecond <= 192000;
}

std::size_t frameBytes(const PcmFormat& format) {
  return std::size_t(format.channels) * std::size_t(format.bitsPerSample / 8);
}

// One sample scaled by `gain`: 8-bit samples are unsigned around 128, 16-bit ones signed and
// little-endian.
void scaleSample(BYTE* sample, int bitsPerSample, double gain) {
  if (bitsPerSample == 8) {
    *sample = BYTE(128 + std::lround((int(*sample) - 128) * gain));
    return;
  }
  const auto value = std::int16_t(sample[0] | sample[1] << 8);
  const auto scaled = std::uint16_t(std::int16_t(std::lround(value * gain)));
  sample[0] = BYTE(scaled & 0xFF);
  sample[1] = BYTE(scaled >> 8);
}

// The first frames of `rest`, a fade's worth at most, going down to silence: the gain falls by
// the same small amount from the last frame played to each next one and on to silence, so no
// step is larger than the sound's own by more than a fade's share of full scale.
std::vector<BYTE> fadedToSilence(const PcmFormat& format, std::span<const BYTE> rest) {
  const std::size_t frame = frameBytes(format);
  const std::size_t fadeFrames =
      std::max<std::size_t>(1, std::size_t(format.samplesPerSecond) * kFadeMilliseconds / 1000);
  const std::size_t frames = std::min(rest.size() / frame, fadeFrames);
  std::vector<BYTE> faded(rest.begin(), rest.begin() + std::ptrdiff_t(frames * frame));
  const std::size_t sampleBytes = std::size_t(format.bitsPerSample / 8);
  for (std::size_t i = 0; i < frames; ++i) {
    const double gain = double(fadeFrames - i) / double(fadeFrames + 1);
    for (std::size_t at = i * frame; at < (i + 1) * frame; at += sampleBytes) {
      scaleSample(faded.data() + at, format.bitsPerSample, gain);
    }
  }
  return faded;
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
    // backend's probing. The subsystem goes too: its hot-plug watch would poll for ever.
    unavailable_ = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  format_ = format;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSound::close() {
  queued_.clear();
  soundQueued_ = false;
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlSound::replaceQueued(std::span<const BYTE> next) {
  // Locked, so that the device takes nothing between the count of what it still holds and
  // the fade's queueing: the fade goes on from the very sample the device took last.
  SDL_LockAudioDevice(device_);
  const std::size_t frame = frameBytes(format_);
  const std::size_t held = std::min<std::size_t>(SDL_GetQueuedAudioSize(device_), queued_.size());
  const std::span<const BYTE> rest = std::span<const BYTE>(queued_).last(held - held % frame);
  std::vector<BYTE> queue = fadedToSilence(format_, rest);
  SDL_ClearQueuedAudio(device_);
  queue.insert(queue.end(), next.begin(), next.end());
  if (!queue.empty()) SDL_QueueAudio(device_, queue.data(), Uint32(queue.size()));
  SDL_UnlockAudioDevice(device_);
  queued_ = std::move(queue);
  soundQueued_ = !next.empty();
}

void SdlSound::play(const PcmFormat& format, std::span<const BYTE> samples) {
  if (!supported(format) || samples.size() < frameBytes(format) || !openFor(format)) {
    stop();
    return;
  }
  replaceQueued(samples.first(samples.size() - samples.size() % frameBytes(format)));
}

void SdlSound::stop() {
  if (device_ != 0) replaceQueued({});
}

bool SdlSound::playing() const {
  return soundQueued_ && device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0;
}

}  // namespace host
