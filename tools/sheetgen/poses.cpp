/*
 * Sends a frame number to its move's pose function through ascending upper bounds, so the tests
 * must stay in order; numbers above 39 reach Landing.
 */
#include "tools/sheetgen/poses.h"

namespace sheetgen {

Pose FramePose(int frame) {
  if (frame <= 3) return poses::Stance(frame);
  if (frame <= 10) return poses::Punch(frame);
  if (frame <= 16) return poses::Somersault(frame);
  if (frame <= 19) return poses::Dive(frame);
  if (frame <= 23) return poses::Roll(frame);
  if (frame <= 26) return poses::FistRaised();
  if (frame <= 33) return poses::Victory(frame);
  if (frame <= 39) return poses::Drop(frame);
  return poses::Landing(frame);
}

}  // namespace sheetgen
