// Which motions of a warped pointer are its own: not the warp's report, nor those from before
// the warp reached the server, even with several warps under way; every other one is, also a
// move back to where the warp put it. Then two pointers that follow each other, as the grabbed
// devices do, each warp reported as the server reports it: two warps under way (a click's nudge
// of the cursor) must settle at the last place, not have them answer each other without end.
// No display is needed.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/host/x11/x11_pointer_warp.h"

namespace {

struct Warp {
  unsigned long serial;
  double x;
  double y;
};

struct Motion {
  unsigned long serial;
  double x;
  double y;
  bool own;
};

TEST(PointerWarp, TellsThePointersOwnMotionsFromTheWarps) {
  struct Case {
    const char* what;
    std::vector<Warp> warps;
    std::vector<Motion> motions;
  };
  const Case cases[] = {
      {"never warped", {}, {{3, 10, 10, true}, {4, 10, 10, true}}},
      {"the warp's report, then a move", {{10, 5, 5}}, {{10, 5, 5, false}, {10, 6, 5, true}}},
      {"a move from before the warp", {{10, 5, 5}}, {{9, 100, 100, false}, {10, 5, 5, false}}},
      {"two warps under way",
       {{10, 514, 385}, {12, 514, 383}},
       {{10, 514, 385, false}, {12, 514, 383, false}, {13, 520, 383, true}}},
      {"back where the warp put it, after its report",
       {{10, 5, 5}},
       {{10, 5, 5, false}, {11, 6, 5, true}, {12, 5, 5, true}}},
      {"kept on the screen", {{10, -3, 5}}, {{10, 0, 5, true}, {10, 0, 5, true}}},
      {"moved on before the report came", {{10, 5, 5}}, {{11, 8, 8, true}, {11, 5, 5, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::X11PointerWarp warp;
    for (const Warp& w : c.warps) warp.warped(w.serial, w.x, w.y);
    for (const Motion& m : c.motions) {
      SCOPED_TRACE(testing::Message() << "motion of serial " << m.serial << " to " << m.x);
      EXPECT_EQ(warp.ownMotion(m.serial, m.x, m.y), m.own);
    }
  }
}

// Two pointers on one connection: a motion of one's own puts the other there; the server
// reports each warp as a motion of the warped pointer, with the warp request's serial.
class FollowingPointers {
 public:
  void warp(int pointer, double x, double y) {
    const unsigned long serial = nextSerial_++;
    warps_[pointer].warped(serial, x, y);
    warpedX_[pointer] = x;
    reports_.push_back(Report{pointer, Motion{serial, x, y, false}});
  }
  // The program's warp of both, as the cover makes it.
  void warpBoth(double x, double y) {
    warp(0, x, y);
    warp(1, x, y);
  }
  // Handles what the server reported until it reports nothing more, at most `limit` motions;
  // how many it handled.
  int settle(int limit) {
    int handled = 0;
    for (; handled < limit && !reports_.empty(); ++handled) {
      const Report report = reports_.front();
      reports_.pop_front();
      const Motion& motion = report.motion;
      if (warps_[report.pointer].ownMotion(motion.serial, motion.x, motion.y)) {
        warp(1 - report.pointer, motion.x, motion.y);
      }
    }
    return handled;
  }
  // `pointer` moved itself, after the last request.
  void move(int pointer, double x, double y) {
    reports_.push_back(Report{pointer, Motion{nextSerial_ - 1, x, y, true}});
  }
  // Where the last warp of `pointer` put it.
  double warpedX(int pointer) const { return warpedX_[pointer]; }

 private:
  struct Report {
    int pointer;
    Motion motion;
  };
  host::X11PointerWarp warps_[2];
  std::deque<Report> reports_;
  unsigned long nextSerial_ = 100;
  double warpedX_[2] = {};
};

TEST(PointerWarp, FollowingPointersSettleAfterTwoWarpsUnderWay) {
  FollowingPointers pointers;
  pointers.warpBoth(514, 385);
  pointers.warpBoth(514, 383);
  EXPECT_EQ(pointers.settle(1000), 4);
  // A move of one's own is still followed: its motion, then the other's warp report.
  pointers.move(0, 600, 383);
  EXPECT_EQ(pointers.settle(1000), 2);
  EXPECT_EQ(pointers.warpedX(1), 600);
}

}  // namespace
