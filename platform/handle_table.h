// The layer's table of live objects behind 16-bit handles. Handle values are handed out
// round-robin and a freed value is not reused until the other 65534 have been, so a stale
// handle almost always finds an empty slot and the call fails quietly instead of reaching a
// newer object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class HandleTable {
 public:
  HandleTable() : slots_(kSlots) {}

  // Stores the object and returns its handle value, or 0 when every value is in use.
  std::uint16_t add(std::unique_ptr<T> object) {
    for (std::size_t tried = 0; tried + 1 < kSlots; ++tried) {
      std::uint16_t candidate = next_;
      next_ = next_ == kSlots - 1 ? 1 : std::uint16_t(next_ + 1);
      if (!slots_[candidate]) {
        slots_[candidate] = std::move(object);
        ++live_;
        return candidate;
      }
    }
    return 0;
  }

  T* find(std::uint16_t handle) const { return slots_[handle].get(); }

  // Takes the object out of the table; null when the handle names nothing.
  std::unique_ptr<T> remove(std::uint16_t handle) {
    if (handle == 0 || !slots_[handle]) return nullptr;
    --live_;
    return std::move(slots_[handle]);
  }

  std::size_t live() const { return live_; }

  template <class Predicate>
  std::size_t countIf(Predicate predicate) const {
    std::size_t count = 0;
    for (const auto& slot : slots_) {
      if (slot && predicate(*slot)) ++count;
    }
    return count;
  }

  // Drops every object; used when a test starts the layer from program-start state.
  void clear() {
    for (auto& slot : slots_) slot.reset();
    live_ = 0;
    next_ = 1;
  }

 private:
  static constexpr std::size_t kSlots = 65536;
  std::vector<std::unique_ptr<T>> slots_;
  std::uint16_t next_ = 1;
  std::size_t live_ = 0;
};
