// Reading whole files and little-endian fields for the format tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A file that cannot be opened gives an empty vector.
inline std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A field that runs past the end throws std::out_of_range from at().
inline std::uint32_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b.at(at)) | std::uint32_t(b.at(at + 1)) << 8;
}

// The low half comes first: bytes 78 56 34 12 give 0x12345678.
inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U16At(b, at) | U16At(b, at + 2) << 16;
}

inline std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::int32_t(U32At(b, at));
}
