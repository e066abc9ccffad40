// Merging changed rectangles: a new rectangle swallows every one it touches, and when there
// would be too many, it joins the one whose union grows least.
#include "platform/pixels/damage_set.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxDamageRects = 8;

DamageRect unite(const DamageRect& a, const DamageRect& b) {
  return DamageRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

bool touch(const DamageRect& a, const DamageRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

long long area(const DamageRect& r) {
  return (long long)(r.right - r.left) * (long long)(r.bottom - r.top);
}

}  // namespace

void DamageSet::add(int left, int top, int right, int bottom) {
  DamageRect added{std::max(left, 0), std::max(top, 0), std::min(right, width_),
                   std::min(bottom, height_)};
  if (added.left >= added.right || added.top >= added.bottom) return;
  // Swallow every rectangle the new one touches, until none is left to merge.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      if (touch(*it, added)) {
        added = unite(*it, added);
        rects_.erase(it);
        merged = true;
        break;
      }
    }
  }
  if (rects_.size() == kMaxDamageRects) {
    // Too many: merge with the one whose union grows least.
    auto best = rects_.begin();
    long long bestGrowth = -1;
    for (auto it = rects_.begin(); it != rects_.end(); ++it) {
      long long growth = area(unite(*it, added)) - area(*it) - area(added);
      if (bestGrowth < 0 || growth < bestGrowth) {
        best = it;
        bestGrowth = growth;
      }
    }
    DamageRect merged = unite(*best, added);
    rects_.erase(best);
    add(merged.left, merged.top, merged.right, merged.bottom);
    return;
  }
  rects_.push_back(added);
}

std::vector<DamageRect> DamageSet::take() {
  std::vector<DamageRect> taken;
  taken.swap(rects_);
  return taken;
}
