/*
 * Turns frequencies in hertz into the coefficients of one second-order filter section and runs
 * samples through it. Each setter ends in setNormalised, which replaces the coefficients but
 * leaves the last two inputs and outputs alone, so a filter can be retuned between calls to
 * process. Every output depends on those four stored values, so samples must be fed in order and
 * each independent signal needs its own object.
 */
#include "tools/soundgen/biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/signal.h"

namespace soundgen {

namespace {

// Keeps every centre safely below Nyquist, where the formulas below stop being stable.
double angularFrequency(float freq) {
  const double limited = std::clamp(double(freq), 1.0, 0.45 * kSampleRate);
  return 2.0 * std::numbers::pi * limited / kSampleRate;
}

}  // namespace

void Biquad::setResonator(float freq, float bandwidth) {
  // A wider bandwidth pulls the poles in from the unit circle, so the ringing dies sooner: 100 Hz
  // at a rate of 22050 Hz gives r of about 0.986.
  const double r = std::exp(-std::numbers::pi * double(bandwidth) / kSampleRate);
  const double a1 = -2.0 * r * std::cos(angularFrequency(freq));
  const double a2 = r * r;
  setNormalised(1.0 + a1 + a2, 0.0, 0.0, 1.0, a1, a2);
}

void Biquad::setBandPass(float freq, float q) {
  const double w = angularFrequency(freq);
  const double alpha = std::sin(w) / (2.0 * q);
  setNormalised(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
}

void Biquad::setLowPass(float freq, float q) {
  const double w = angularFrequency(freq);
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  setNormalised((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::setHighPass(float freq, float q) {
  const double w = angularFrequency(freq);
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  setNormalised((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

void Biquad::setPeak(float freq, float q, float gainDb) {
  const double w = angularFrequency(freq);
  const double alpha = std::sin(w) / (2.0 * q);
  // The gain at the centre is a squared, hence 40 and not 20: 5 dB gives a = 1.334 and a peak gain
  // of 1.778.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double c = std::cos(w);
  setNormalised(1.0 + alpha * a, -2.0 * c, 1.0 - alpha * a, 1.0 + alpha / a, -2.0 * c,
                1.0 - alpha / a);
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

void Biquad::setNormalised(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

}  // namespace soundgen
