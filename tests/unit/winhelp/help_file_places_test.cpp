// Where WinHelp finds a help file: beside the program first, then in the installed layout's
// data folder, on a made-up prefix with bin/ and share/kavrin/.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/winhelp/help_file_places.h"

namespace {

namespace fs = std::filesystem;

// Exercises the lookup at two levels. The fixture's tests put real files under a temporary prefix
// and check which copy findHelpFile returns, if any. The plain tests compare the candidate paths
// that helpFilePlaces builds from a program folder and a name, and touch no disk. Both pass the
// folder with and without its trailing slash, so either spelling must give the same places.
class HelpFilePlaces : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at once out of each other's tree.
    prefix_ = fs::temp_directory_path() / ("kavrin_places_" + std::to_string(getpid()));
    fs::create_directories(bin());
    fs::create_directories(data());
  }
  void TearDown() override { fs::remove_all(prefix_); }

  fs::path bin() const { return prefix_ / "bin"; }
  fs::path data() const { return prefix_ / "share" / "kavrin"; }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // lookup.
  static void put(const fs::path& path) { std::ofstream(path) << "#kavrin-help 1\n"; }

  fs::path prefix_;
};

// Which copy is found, for each way the two places may hold the file.
TEST_F(HelpFilePlaces, BesideTheProgramComesFirstThenTheInstalledDataFolder) {
  struct Case {
    const char* name;
    bool beside;
    bool installed;
    bool besideFound;  // which is found when either is
  };
  for (const Case& c : {Case{"beside_only", true, false, true},
                        Case{"installed_only", false, true, false},
                        Case{"both", true, true, true}}) {
    SCOPED_TRACE(c.name);
    // A name per case, so copies left by an earlier case cannot be found by a later one.
    const std::string file = std::string(c.name) + ".hlp";
    if (c.beside) put(bin() / file);
    if (c.installed) put(data() / file);
    const std::optional<std::string> found = winhelp::findHelpFile(bin().string(), file);
    ASSERT_TRUE(found.has_value());
    // Compares the files themselves, since the path found may be spelled through "bin/../share".
    EXPECT_TRUE(fs::equivalent(*found, (c.besideFound ? bin() : data()) / file)) << *found;
  }
  EXPECT_FALSE(winhelp::findHelpFile(bin().string(), "neither.hlp").has_value());
}

TEST_F(HelpFilePlaces, ALinkLeadingNowhereBesideTheProgramIsNoFile) {
  // The target is never created, so the link exists but leads to no file.
  fs::create_symlink(prefix_ / "gone.hlp", bin() / "control.hlp");
  put(data() / "control.hlp");
  const std::optional<std::string> found = winhelp::findHelpFile(bin().string() + "/", "control.hlp");
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(fs::equivalent(*found, data() / "control.hlp"));
}

TEST(HelpFilePlacesOfNames, AreBesideThenInstalledForABareName) {
  const std::vector<std::string> expected = {"/opt/k/bin/control.hlp",
                                             "/opt/k/bin/../share/kavrin/control.hlp"};
  EXPECT_EQ(winhelp::helpFilePlaces("/opt/k/bin/", "control.hlp"), expected);
  EXPECT_EQ(winhelp::helpFilePlaces("/opt/k/bin", "control.hlp"), expected);
}

TEST(HelpFilePlacesOfNames, AreNoneForANameThatIsNoBareFileName) {
  // 256 characters are one too many; 255 are still taken below.
  for (const std::string& name : {std::string(), std::string("."), std::string(".."),
                                 std::string("./control.hlp"), std::string("/etc/passwd"),
                                 std::string("../share/kavrin/control.hlp"),
                                 std::string(256, 'h')}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(winhelp::helpFilePlaces("/opt/k/bin/", name).empty());
  }
  EXPECT_FALSE(winhelp::helpFilePlaces("/opt/k/bin/", std::string(255, 'h')).empty());
  EXPECT_TRUE(winhelp::helpFilePlaces("", "control.hlp").empty());
}

}  // namespace
