// The layer's table of live objects behind 16-bit handles. Handle values are handed out
// round-robin and a freed value is not reused until the other 65534 have been, so a stale
// handle almost always finds an empty slot and the call fails quietly instead of reaching a
// newer object. A two-level bitmap of the used slots walks the live objects in handle order
// at a cost that grows with what is alive, not with the 65535 values. The slots come in blocks
// made when a handle in them is first handed out, so a table holds memory for the values it
// has used, not for all of them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

template <class T>
class HandleTable {
 public:

  // Stores the object and returns its handle value, or 0 when every value is in use.
  std::uint16_t add(std::unique_ptr<T> object) {
    for (std::size_t tried = 0; tried + 1 < kSlots; ++tried) {
      std::uint16_t candidate = next_;
      next_ = next_ == kSlots - 1 ? 1 : std::uint16_t(next_ + 1);
      std::unique_ptr<T>& slot = slotMade(candidate);
      if (!slot) {
        slot = std::move(object);
        markUsed(candidate);
        ++live_;
        return candidate;
      }
    }
    return 0;
  }

  T* find(std::uint16_t handle) const {
    const std::unique_ptr<T>* block = blocks_[handle / kBlock].get();
    return block != nullptr ? block[handle % kBlock].get() : nullptr;
  }

  // Takes the object out of the table; null when the handle names nothing.
  std::unique_ptr<T> remove(std::uint16_t handle) {
    if (handle == 0 || find(handle) == nullptr) return nullptr;
    markFree(handle);
    --live_;
    return std::move(slotMade(handle));
  }

  std::size_t live() const { return live_; }

  // The lowest handle above `after` that names an object, 0 when there is none; 0 asks for
  // the first. Walking with it stays right while objects come and go between the steps.
  std::uint16_t nextLive(std::uint16_t after) const {
    std::size_t word = (std::size_t(after) + 1) / kBits;
    if (word >= kWords) return 0;
    const std::uint64_t here = used_[word] & (~std::uint64_t(0) << ((after + 1) % kBits));
    if (here != 0) return handleAt(word, here);
    for (++word; word < kWords;) {
      const std::size_t group = word / kBits;
      const std::uint64_t words = usedWords_[group] & (~std::uint64_t(0) << (word % kBits));
      if (words != 0) {
        word = group * kBits + std::size_t(std::countr_zero(words));
        return handleAt(word, used_[word]);
      }
      word = (group + 1) * kBits;
    }
    return 0;
  }

  // Calls `visit(handle, object)` for each live object in handle order.
  template <class Visit>
  void forEach(Visit visit) const {
    for (std::uint16_t handle = nextLive(0); handle != 0; handle = nextLive(handle)) {
      visit(handle, *find(handle));
    }
  }

  template <class Predicate>
  std::size_t countIf(Predicate predicate) const {
    std::size_t count = 0;
    forEach([&](std::uint16_t, const T& object) {
      if (predicate(object)) ++count;
    });
    return count;
  }

  // Drops every object; used when a test starts the layer from program-start state.
  void clear() {
    for (std::uint16_t handle = nextLive(0); handle != 0; handle = nextLive(handle)) {
      slotMade(handle).reset();
    }
    used_.fill(0);
    usedWords_.fill(0);
    live_ = 0;
    next_ = 1;
  }

 private:
  static constexpr std::size_t kSlots = 65536;
  static constexpr std::size_t kBits = 64;
  static constexpr std::size_t kWords = kSlots / kBits;
  static constexpr std::size_t kGroups = kWords / kBits;
  static constexpr std::size_t kBlock = 256;  // slots made at once

  std::unique_ptr<T>& slotMade(std::uint16_t handle) {
    std::unique_ptr<std::unique_ptr<T>[]>& block = blocks_[handle / kBlock];
    if (!block) block = std::make_unique<std::unique_ptr<T>[]>(kBlock);
    return block[handle % kBlock];
  }

  static std::uint16_t handleAt(std::size_t word, std::uint64_t bits) {
    return std::uint16_t(word * kBits + std::size_t(std::countr_zero(bits)));
  }

  void markUsed(std::uint16_t handle) {
    used_[handle / kBits] |= std::uint64_t(1) << (handle % kBits);
    usedWords_[handle / kBits / kBits] |= std::uint64_t(1) << (handle / kBits % kBits);
  }

  void markFree(std::uint16_t handle) {
    used_[handle / kBits] &= ~(std::uint64_t(1) << (handle % kBits));
    if (used_[handle / kBits] == 0) {
      usedWords_[handle / kBits / kBits] &= ~(std::uint64_t(1) << (handle / kBits % kBits));
    }
  }

  std::array<std::unique_ptr<std::unique_ptr<T>[]>, kSlots / kBlock> blocks_;
  std::array<std::uint64_t, kWords> used_{};       // bit h: slot h holds an object
  std::array<std::uint64_t, kGroups> usedWords_{};  // bit w: word w of used_ is not 0
  std::uint16_t next_ = 1;
  std::size_t live_ = 0;
};
