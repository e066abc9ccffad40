// A second-order filter section whose coefficients may be changed while it runs, which is how
// formants glide and a whoosh's band moves. Direct form I keeps it well behaved under those
// changes.
#pragma once

namespace soundgen {

class Biquad {
 public:
  // An all-pole resonance with unity gain at 0 Hz: one formant of a vocal tract.
  void setResonator(float freq, float bandwidth);
  // Band-pass with 0 dB at the centre.
  void setBandPass(float freq, float q);
  void setLowPass(float freq, float q);
  void setHighPass(float freq, float q);
  // A bell that lifts (or cuts) the band around freq by gainDb.
  void setPeak(float freq, float q, float gainDb);

  float process(float x);

 private:
  void setNormalised(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace soundgen
