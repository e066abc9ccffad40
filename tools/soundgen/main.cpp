// kavrin-soundgen OUTDIR: synthesises the four sound effects and writes them to OUTDIR as
// SOUND1.wav to SOUND4.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundgen/effects.h"

// Renders the effects in table order and writes each to its own file, stopping at the first whose
// stream reports an error. The error code keeps create_directories from throwing; a directory that
// could not be made shows up when the first file fails to open. The exit status is 2 for a wrong
// argument count and 1 for a file error.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kavrin-soundgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  for (const soundgen::Effect& effect : soundgen::effects()) {
    const std::vector<std::uint8_t> image = soundgen::renderWave(effect);
    const std::filesystem::path file = outDir / (std::string(effect.name) + ".wav");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    if (!out) {
      std::fprintf(stderr, "kavrin-soundgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
