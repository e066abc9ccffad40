#include "tools/soundgen/room.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace soundgen {

namespace {

// Delays (samples) that share no common factor, so the combs' echoes do not pile up on each
// other; eight of them keep the modes dense enough that the tail does not ring.
constexpr std::array<std::size_t, 8> kCombDelays{557, 593, 641, 677, 709, 743, 779, 809};
constexpr std::array<std::size_t, 4> kAllPassDelays{277, 221, 171, 113};
constexpr float kAllPassGain = 0.5f;
constexpr float kDamping = 0.35f;  // how much each echo loses of its treble
constexpr std::size_t kPreDelay = 180;

class Comb {
 public:
  Comb(std::size_t delay, float decay)
      : line_(delay, 0.0f),
        feedback_(std::pow(10.0f, -3.0f * float(delay) / (decay * kSampleRate))) {}
  float process(float x) {
    const float delayed = line_[at_];
    damped_ = delayed + kDamping * (damped_ - delayed);
    line_[at_] = x + feedback_ * damped_;
    at_ = (at_ + 1) % line_.size();
    return delayed;
  }

 private:
  Signal line_;
  float feedback_;
  float damped_ = 0.0f;
  std::size_t at_ = 0;
};

class AllPass {
 public:
  explicit AllPass(std::size_t delay) : line_(delay, 0.0f) {}
  float process(float x) {
    const float delayed = line_[at_];
    const float into = x + kAllPassGain * delayed;
    line_[at_] = into;
    at_ = (at_ + 1) % line_.size();
    return delayed - kAllPassGain * into;
  }

 private:
  Signal line_;
  std::size_t at_ = 0;
};

}  // namespace

void addRoom(Signal& mix, float wet, float decay) {
  std::vector<Comb> combs;
  for (std::size_t delay : kCombDelays) combs.emplace_back(delay, decay);
  std::vector<AllPass> allPasses;
  for (std::size_t delay : kAllPassDelays) allPasses.emplace_back(delay);
  const Signal dry = mix;
  const float gain = wet / float(combs.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const float in = i >= kPreDelay ? dry[i - kPreDelay] : 0.0f;
    float echo = 0.0f;
    for (Comb& comb : combs) echo += comb.process(in);
    for (AllPass& pass : allPasses) echo = pass.process(echo);
    mix[i] += gain * echo;
  }
}

}  // namespace soundgen
