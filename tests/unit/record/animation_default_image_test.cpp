// The animated PNG's default image: the first frame, or a picture given apart that no frame
// of the animation shows; either way every frame of the animation is stored as it was added.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/record/png_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One PNG chunk reduced to its four-character type and its data; the length and CRC around them
// are dropped on reading and worked out again by PutChunk.
struct Chunk {
  std::string type;
  Bytes data;
};

// PNG numbers are big-endian. Each byte is widened before its shift, so a top byte of 0x80 or more
// never reaches a sign bit.
std::uint32_t Get32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Starts past the 8-byte signature and steps by 12 + length: 4 bytes of length, 4 of type, the
// data and 4 of CRC. An IHDR with 13 data bytes at 8 thus puts the next chunk at 33. The CRC is
// skipped, not compared.
std::vector<Chunk> Chunks(const Bytes& file) {
  std::vector<Chunk> chunks;
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = Get32(&file[at]);
    chunks.push_back({std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8),
                      Bytes(file.begin() + long(at) + 8, file.begin() + long(at + 8 + length))});
    at += 12 + length;
  }
  return chunks;
}

void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(data.size() >> shift));
  // The CRC covers the type and the data but not the length, so its start is taken after the
  // length is written.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start)));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(crc >> shift));
}

Surface Filled(std::uint32_t colour) {
  Surface picture(3, 2, PixelFormat::kXrgb32);
  picture.fill(colour);
  picture.setPixel(1, 1, 0x102030);  // a pixel of its own, so that rows are told apart
  return picture;
}

// The picture a PNG file shows, through libpng, which reads no animation chunk.
std::optional<Surface> Shown(const std::string& path) {
  std::optional<Surface> picture;
  if (!record::readPng(path, picture)) return std::nullopt;
  return picture;
}

// Sizes are compared first, so that the row loop stays inside both pictures. Each row is then
// compared over four bytes a pixel, 12 for a width of 3.
bool Same(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.row32(y), b.row32(y), std::size_t(a.width()) * 4) != 0) return false;
  }
  return true;
}

class AnimationDefaultImage : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("record-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  // Frame `n` of an animation file, rebuilt as a plain PNG of its own and read back.
  std::optional<Surface> Frame(const std::vector<Chunk>& chunks, int n) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The animation's own IHDR is reused, so a frame must have the full size of the picture to
    // decode here.
    PutChunk(file, "IHDR", chunks.front().data);
    // Counting from -1 makes the first fcTL frame 0, and leaves an IDAT that comes before any fcTL
    // belonging to no frame.
    int controls = -1;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      if (chunks[i].type == "fcTL") ++controls;
      // Takes only the chunk directly after the frame's fcTL, so a frame's data must sit in one
      // chunk. This also keeps out the IEND that follows the last frame's data.
      if (controls != n || i == 0 || chunks[i - 1].type != "fcTL") continue;
      const Chunk& data = chunks[i];
      // An fdAT is an IDAT with a 4-byte sequence number in front; without those bytes its data
      // can be written as a plain IDAT.
      PutChunk(file, "IDAT", data.type == "IDAT" ? data.data : Bytes(data.data.begin() + 4, data.data.end()));
    }
    PutChunk(file, "IEND", {});
    const std::string path = (dir_ / ("frame" + std::to_string(n) + ".png")).string();
    if (!record::writeFile(path, file)) return std::nullopt;
    return Shown(path);
  }

  std::filesystem::path dir_;
};

TEST_F(AnimationDefaultImage, IsTheFirstFrameOrAPictureApart) {
  const Surface frames[] = {Filled(0xFF0000), Filled(0x0000FF), Filled(0xFFFF00)};
  const Surface apart = Filled(0x00FF00);
  struct Case {
    const char* name;
    bool withApart;
    std::vector<std::string> types;
  };
  // An IDAT after an fcTL is frame 0 itself; an IDAT before the first fcTL is outside the
  // animation, and all three frames then go into fdAT chunks.
  const Case cases[] = {
      {"the first frame", false,
       {"IHDR", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}},
      {"a picture apart", true,
       {"IHDR", "acTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT", "fcTL", "fdAT", "IEND"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record::AnimationWriter writer;
    for (const Surface& frame : frames) writer.addFrame(frame, 48);
    if (c.withApart) writer.setDefaultImage(apart);
    const std::string path = (dir_ / "animation.png").string();
    ASSERT_TRUE(writer.write(path));

    const std::vector<Chunk> chunks = Chunks(Read(path));
    std::vector<std::string> types;
    for (const Chunk& chunk : chunks) types.push_back(chunk.type);
    EXPECT_EQ(types, c.types);
    ASSERT_EQ(chunks[1].type, "acTL");
    EXPECT_EQ(Get32(chunks[1].data.data()), 3u);  // frames, the picture apart not counted
    // Frame controls and frame data count one sequence from 0, with no gap.
    std::uint32_t sequence = 0;
    // IDAT carries no sequence number, so the first case counts 0 to 4 and the second, with three
    // fdAT chunks, 0 to 5.
    for (const Chunk& chunk : chunks) {
      if (chunk.type == "fcTL" || chunk.type == "fdAT") {
        EXPECT_EQ(Get32(chunk.data.data()), sequence++);
      }
    }

    const std::optional<Surface> shown = Shown(path);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(Same(*shown, c.withApart ? apart : frames[0]));
    // Rebuilding each frame shows that the picture apart neither replaced frame 0 nor shifted the
    // later ones.
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE(n);
      const std::optional<Surface> frame = Frame(chunks, n);
      ASSERT_TRUE(frame);
      EXPECT_TRUE(Same(*frame, frames[n]));
    }
  }
}

}  // namespace
