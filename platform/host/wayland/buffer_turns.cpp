// A buffer is drawn only where it owes: what changed since that buffer was last attached,
// which for the buffer the compositor showed before is two frames' changes.
#include "platform/host/wayland/buffer_turns.h"

namespace host {

BufferTurns::BufferTurns(int width, int height)
    : owed_{DamageSet(width, height), DamageSet(width, height)} {
  for (DamageSet& owed : owed_) owed.addAll();
}

void BufferTurns::changed(const DamageRect& rect) {
  for (DamageSet& owed : owed_) owed.add(rect.left, rect.top, rect.right, rect.bottom);
}

std::optional<int> BufferTurns::freeBuffer() const {
  for (int i = 0; i < kBuffers; ++i) {
    if (!held_[i]) return i;
  }
  return std::nullopt;
}

std::vector<DamageRect> BufferTurns::attach(int buffer) {
  held_[buffer] = true;
  lastAttached_ = buffer;
  return owed_[buffer].take();
}

}  // namespace host
