// RIFF WAVE images put together chunk by chunk for the tests, with every size right unless a
// test states one on purpose.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace wave_builder {

struct Chunk {
  std::string id;  // four characters
  std::vector<BYTE> body = {};
  std::optional<DWORD> statedSize = {};  // written instead of the body's size
  bool padded = true;               // an odd-sized body is followed by its pad byte
};

inline void putWord(std::vector<BYTE>& out, WORD value) {
  out.push_back(BYTE(value));
  out.push_back(BYTE(value >> 8));
}

inline void putDword(std::vector<BYTE>& out, DWORD value) {
  putWord(out, WORD(value));
  putWord(out, WORD(value >> 16));
}

inline void putTag(std::vector<BYTE>& out, std::string_view tag) {
  for (char c : tag) out.push_back(BYTE(c));
}

inline void setDword(std::vector<BYTE>& out, std::size_t at, DWORD value) {
  for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = BYTE(value >> (8 * i));
}

struct Format {
  WORD tag = 1;
  WORD channels = 1;
  DWORD rate = 22050;
  WORD bits = 16;
  std::optional<WORD> blockAlign = {};  // channels × bits / 8 unless stated
  std::size_t size = 16;           // the chunk's length: shorter cuts it, longer zero-fills
};

inline Chunk fmt(const Format& format) {
  WORD align = format.blockAlign.value_or(WORD(format.channels * format.bits / 8));
  std::vector<BYTE> body = {};
  putWord(body, format.tag);
  putWord(body, format.channels);
  putDword(body, format.rate);
  putDword(body, format.rate * align);
  putWord(body, align);
  putWord(body, format.bits);
  body.resize(format.size, 0);
  return Chunk{.id = "fmt ", .body = body};
}

inline Chunk data(std::vector<BYTE> samples) { return Chunk{.id = "data", .body = std::move(samples)}; }

// `count` bytes that differ from their neighbours, so a shifted or cut copy shows.
inline std::vector<BYTE> ramp(std::size_t count, BYTE first = 1) {
  std::vector<BYTE> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = BYTE(first + 7 * i);
  return bytes;
}

// "RIFF", the size of what follows, the form type and the chunks.
inline std::vector<BYTE> image(const std::vector<Chunk>& chunks, const char* form = "WAVE") {
  std::vector<BYTE> out;
  putTag(out, "RIFF");
  putDword(out, 0);
  putTag(out, form);
  for (const Chunk& chunk : chunks) {
    putTag(out, chunk.id);
    putDword(out, chunk.statedSize.value_or(DWORD(chunk.body.size())));
    out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    if (chunk.padded && chunk.body.size() % 2 == 1) out.push_back(0);
  }
  setDword(out, 4, DWORD(out.size() - 8));
  return out;
}

// The usual image: 16-bit mono at 22050 samples per second.
inline std::vector<BYTE> pcm16Mono(std::size_t sampleBytes) {
  return image({fmt({}), data(ramp(sampleBytes))});
}

}  // namespace wave_builder
