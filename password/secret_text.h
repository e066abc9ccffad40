// A fixed buffer for a password, typed or stored, on the stack of the check that needs it:
// wiped when it goes out of scope, on every path out of that check.
#pragma once

#include "platform/kernel/kernel.h"

template <int Capacity>
class SecretText {
 public:
  SecretText() = default;
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { wipeMemory(bytes_, sizeof bytes_); }

  char* data() { return bytes_; }
  static constexpr int capacity() { return Capacity; }
  bool empty() const { return bytes_[0] == '\0'; }

 private:
  char bytes_[Capacity] = {};
};

// What a password field or the stored entry holds at most: 20 bytes and the NUL.
constexpr int kPasswordCapacity = 21;
constexpr int kPasswordLimit = kPasswordCapacity - 1;
