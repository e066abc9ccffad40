// The last warp this connection made of one pointer, to tell the pointer's own motions from
// the warp's doing: the motion the warp itself reports, and those the pointer made before the
// server carried the warp out, which arrive after it was asked for. Neither is a move of the
// pointer's; where grabbed pointers follow one another, following them would make them answer
// one another's warps without end. Nothing is asked of the server here.
#pragma once

#include <optional>

namespace host {

class X11PointerWarp {
 public:
  // The request numbered `serial` (NextRequest before it was made) puts the pointer at (x, y).
  void warped(unsigned long serial, double x, double y);
  // True when a motion to (x, y), of the event serial `serial`, is the pointer's own. Those
  // from before the last warp are not; of the rest, the first is the warp's report when it is
  // at the warp's place (elsewhere, the server kept the pointer on the screen, or it moved on
  // already), and every later one is the pointer's.
  bool ownMotion(unsigned long serial, double x, double y);

 private:
  struct Warp {
    unsigned long serial;
    double x;
    double y;
  };
  std::optional<Warp> warp_;  // until its report, or a later motion, came
};

}  // namespace host
