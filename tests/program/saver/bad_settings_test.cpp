// A control.ini that cannot be read as settings. Bytes that are no profile text give the
// defaults (sound on, no protection, so input ends it). A file that is there but cannot be read
// at all (a folder in its place, a FIFO, a file too large for settings) ends the start with exit
// code 1 before anything covers the screen: its password could never be known. Neither run
// rewrites the file.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/saver_settings.h"
#include "saver_program.h"

namespace {

using namespace std::string_literals;

enum class Damage { kFolder, kFifo, kTooLarge, kGarbage };

struct DamageCase {
  const char* name;
  Damage damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class BadSettingsTest : public SaverProgram, public testing::WithParamInterface<DamageCase> {};

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(BadSettingsTest, GivesTheDefaultsOrEndsTheStartAndIsNeverRewritten) {
  const std::filesystem::path ini = folder / "kavrin" / "control.ini";
  std::filesystem::create_directories(ini.parent_path());
  std::string garbage;
  switch (GetParam().damage) {
    case Damage::kFolder:
      std::filesystem::create_directory(ini);
      break;
    case Damage::kFifo:
      ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
      break;
    case Damage::kGarbage:
      for (int i = 0; i < 4096; ++i) garbage.push_back(char((i * 7919 + 13) % 256));
      garbage += "\n[ScreenSaver.KAVRIN\nWAVE\0=0\nPWProtected==1\n"s;
      std::ofstream(ini, std::ios::binary) << garbage;
      break;
    case Damage::kTooLarge:
      std::ofstream(ini, std::ios::binary)
          << "[ScreenSaver.KAVRIN]\nPWProtected=0\n" << std::string(70000, ';') << "\n";
      break;
  }
  const bool readable = GetParam().damage == Damage::kGarbage;
  struct stat before{};
  ASSERT_EQ(::lstat(ini.c_str(), &before), 0);

  host.schedule(2000, events::Key('Q'));
  if (readable) {
    EXPECT_EQ(run("/s"), 0);
    EXPECT_EQ(gSettings.waveOn, 1);
    EXPECT_EQ(gSettings.pwProtected, 0);
    EXPECT_GE(frames.size(), 100u) << "the saver ran until the key, then ended on it";
  } else {
    EXPECT_EQ(run("/s"), 1);
    EXPECT_TRUE(frames.empty()) << "no saver window was made";
    EXPECT_EQ(host.pendingEvents(), 1u) << "no input was taken";
  }

  struct stat after{};
  ASSERT_EQ(::lstat(ini.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  if (readable) {
    EXPECT_EQ(readAll(ini), garbage);
  }
  expectNothingLive(readable);
}

INSTANTIATE_TEST_SUITE_P(Damages, BadSettingsTest,
                         testing::Values(DamageCase{"folder", Damage::kFolder},
                                         DamageCase{"fifo", Damage::kFifo},
                                         DamageCase{"too_large", Damage::kTooLarge},
                                         DamageCase{"garbage", Damage::kGarbage}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
