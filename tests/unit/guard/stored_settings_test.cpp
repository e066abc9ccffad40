// The guard's reading of the settings file: protection off when there is no file, on as the
// file says, a file that cannot be read told apart; and the typed password checked against
// the stored entry with the program's encoding, letter case aside.
#include "app/guard/stored_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "password/encoding.h"

namespace {

class StoredSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/guard-settings-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::create_directories(folder_ + "/kavrin");
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string file() const { return folder_ + "/kavrin/control.ini"; }
  void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }
  // Protection as asked and the stored form of `password`.
  void store(const char* protection, std::string password) {
    EncodePassword(password.data());
    write("[ScreenSaver.KAVRIN]\nPWProtected=" + std::string(protection) +
          "\n\n[ScreenSaver]\nPassword=" + password + "\n");
  }

  const guard::SettingsNames names_{.file = "control.ini",
                                    .privateSection = "ScreenSaver.KAVRIN",
                                    .protectedKey = "PWProtected",
                                    .sharedSection = "ScreenSaver",
                                    .passwordKey = "Password",
                                    .passwordLimit = 20};
  std::string folder_;
};

TEST_F(StoredSettings, Protection) {
  EXPECT_EQ(guard::readProtection(names_), guard::Protection::kOff);
  store("1", "secret");
  EXPECT_EQ(guard::readProtection(names_), guard::Protection::kOn);
  store("0", "secret");
  EXPECT_EQ(guard::readProtection(names_), guard::Protection::kOff);
  std::filesystem::remove(file());
  std::filesystem::create_directory(file());
  EXPECT_EQ(guard::readProtection(names_), guard::Protection::kUnreadable);
}

TEST_F(StoredSettings, TypedPasswordAgainstTheStoredOne) {
  store("1", "Kavrin20");
  struct Case {
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {"Kavrin20", true},
      {"KAVRIN20", true},
      {"kavrin20", true},
      {"Kavrin2", false},
      {"Kavrin200", false},
      {"", false},
      {"abcdefghijklmnopqrstuvwxyz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(guard::matchesStoredPassword(names_, c.typed), c.matches);
  }
}

TEST_F(StoredSettings, EntryTooLongOrEmpty) {
  // An entry longer than a password field matches nothing, not even its own first part.
  const std::string longPassword(25, 'A');
  store("1", longPassword);
  EXPECT_FALSE(guard::matchesStoredPassword(names_, longPassword.substr(0, 20).c_str()));
  EXPECT_FALSE(guard::matchesStoredPassword(names_, longPassword.c_str()));
  // No password stored: the empty text is the password, as in the program's prompt.
  store("1", "");
  EXPECT_TRUE(guard::matchesStoredPassword(names_, ""));
  EXPECT_FALSE(guard::matchesStoredPassword(names_, "x"));
}

}  // namespace
