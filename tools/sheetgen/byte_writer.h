// Little-endian fields appended to a byte buffer, as the platform's file formats store them.
#pragma once

#include <cstdint>
#include <vector>

namespace sheetgen {

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, std::uint32_t value) { out.push_back(std::uint8_t(value)); }

inline void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(std::uint8_t(value));
  out.push_back(std::uint8_t(value >> 8));
}

inline void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

inline void PutI32(Bytes& out, std::int32_t value) { PutU32(out, std::uint32_t(value)); }

}  // namespace sheetgen
