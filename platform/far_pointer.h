// Far pointers in a 32-bit LPARAM. Messages such as WM_CREATE, WM_GETTEXT and the hook's
// filtered MSG carry an address in lParam, which a 64-bit pointer does not fit. The layer
// hands out a 32-bit token for the address instead, valid until 65535 more have been made
// (a receiver uses it during the call, as the platform's callers do); 0 stays null.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace platform {

struct FarPointers {
  std::array<const void*, 65536> slots{};
  std::uint16_t next = 0;
};

inline FarPointers& farPointers() {
  static FarPointers table;
  return table;
}

inline LPARAM toFarPointer(const void* pointer) {
  if (pointer == nullptr) return 0;
  FarPointers& table = farPointers();
  table.next = table.next == 0xFFFF ? 1 : std::uint16_t(table.next + 1);
  table.slots[table.next] = pointer;
  // The high word keeps a token from looking like a small number.
  return LPARAM(0x7F000000u | table.next);
}

template <class T>
T* fromFarPointer(LPARAM token) {
  if (token == 0 || (DWORD(token) & 0xFFFF0000u) != 0x7F000000u) return nullptr;
  return static_cast<T*>(const_cast<void*>(farPointers().slots[DWORD(token) & 0xFFFF]));
}

}  // namespace platform
