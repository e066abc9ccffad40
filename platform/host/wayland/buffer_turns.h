// Two shared-memory buffers of one output taking turns: which one the compositor does not
// hold, and what each still owes of the screen's changes since it was last drawn. Pure
// bookkeeping; the buffers themselves are shm_buffer.h's.
#pragma once

#include <optional>
#include <vector>

#include "platform/pixels/damage_set.h"

namespace host {

class BufferTurns {
 public:
  static constexpr int kBuffers = 2;

  // Buffers of that size, each owing all of it (their pixels are undefined).
  BufferTurns(int width, int height);

  // The screen changed there (output coordinates): every buffer owes it.
  void changed(const DamageRect& rect);
  // True when what shows is behind the screen: nothing was attached yet, or the screen changed
  // since the last attach.
  bool behind() const { return !lastAttached_ || owes(*lastAttached_); }
  // A buffer the compositor does not hold; none when both are held.
  std::optional<int> freeBuffer() const;
  bool owes(int buffer) const { return !owed_[buffer].empty(); }
  // What `buffer` must be brought up to date with before it is attached; from then on the
  // compositor holds it, and it owes nothing until the next change.
  std::vector<DamageRect> attach(int buffer);
  // The compositor let go of `buffer`.
  void released(int buffer) { held_[buffer] = false; }
  bool held(int buffer) const { return held_[buffer]; }

 private:
  DamageSet owed_[kBuffers];
  bool held_[kBuffers] = {};
  std::optional<int> lastAttached_;
};

}  // namespace host
