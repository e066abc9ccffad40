// kavrin-pixel-hashes FILE...
// Prints "NAME HASH" for each PNG file, NAME its file name and HASH the pixels' fingerprint
// in hexadecimal, so a test can compare what was written with pinned pictures. Exits 1 when a
// file is not a PNG it can read.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "tests/support/pixel_hash.h"
#include "tools/record/png_writer.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::optional<Surface> picture;
    if (!record::readPng(argv[i], picture)) {
      std::fprintf(stderr, "kavrin-pixel-hashes: %s is not a PNG file\n", argv[i]);
      return 1;
    }
    std::printf("%s %016llx\n", std::filesystem::path(argv[i]).filename().c_str(),
                static_cast<unsigned long long>(PixelHash(*picture)));
  }
  return 0;
}
