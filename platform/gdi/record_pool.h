// A short free list of records the layer makes and deletes at a high rate (memory DCs,
// monochrome bitmaps): a deleted record is kept for the next one instead of going back to the
// heap. It holds records only, never handles: a deleted object's handle stays stale.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class T, std::size_t Capacity>
class RecordPool {
 public:
  RecordPool() { spare_.reserve(Capacity); }

  // A kept record as it was given back, or null when there is none.
  std::unique_ptr<T> take() {
    if (spare_.empty()) return nullptr;
    std::unique_ptr<T> record = std::move(spare_.back());
    spare_.pop_back();
    return record;
  }

  // Keeps the record while there is room; frees it otherwise.
  void give(std::unique_ptr<T> record) {
    if (record && spare_.size() < Capacity) spare_.push_back(std::move(record));
  }

  void clear() { spare_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> spare_;
};
