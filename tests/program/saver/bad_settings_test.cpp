// A control.ini that cannot be read as settings: a folder in its place, a FIFO, or bytes that
// are no profile text. The saver runs on the defaults (sound on, no protection, so input ends
// it) and its run never rewrites the file.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/saver_settings.h"
#include "saver_program.h"

namespace {

using namespace std::string_literals;

enum class Damage { kFolder, kFifo, kGarbage };

struct DamageCase {
  const char* name;
  Damage damage;
};

class BadSettingsTest : public SaverProgram, public testing::WithParamInterface<DamageCase> {};

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(BadSettingsTest, GivesTheDefaultsAndIsNeverRewritten) {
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
  }
  struct stat before{};
  ASSERT_EQ(::lstat(ini.c_str(), &before), 0);

  host.schedule(2000, events::Key('Q'));
  EXPECT_EQ(run("/s"), 0);
  EXPECT_EQ(gSettings.waveOn, 1);
  EXPECT_EQ(gSettings.pwProtected, 0);
  EXPECT_GE(frames.size(), 100u) << "the saver ran until the key, then ended on it";

  struct stat after{};
  ASSERT_EQ(::lstat(ini.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  if (GetParam().damage == Damage::kGarbage) EXPECT_EQ(readAll(ini), garbage);
  expectNothingLive(true);
}

INSTANTIATE_TEST_SUITE_P(Damages, BadSettingsTest,
                         testing::Values(DamageCase{"folder", Damage::kFolder},
                                         DamageCase{"fifo", Damage::kFifo},
                                         DamageCase{"garbage", Damage::kGarbage}),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
