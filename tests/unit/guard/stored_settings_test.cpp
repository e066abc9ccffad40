// The guard's reading of the settings file: protection off when there is no file, on as the
// file says, a file that cannot be read told apart; the text a saver starts from kept for
// every later read, so that only a read that works changes what protects the lock; and the typed password checked against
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
#include "platform/kernel/profile_memory.h"

namespace {

class StoredSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/guard-settings-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::create_directories(folder_ + "/kavrin");
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    kernel::resetProfileMemory();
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

// A saver starts only from a file it can read, and that text stands in for the file once it
// is gone or unreadable: no password and no "protection off" come from a damaged file.
TEST_F(StoredSettings, KeptAsReadForASaver) {
  EXPECT_FALSE(guard::keepSettingsAsRead(names_));
  ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
  EXPECT_FALSE(guard::keepSettingsAsRead(names_));
  std::filesystem::remove(file());
  store("1", "Kavrin20");
  ASSERT_TRUE(guard::keepSettingsAsRead(names_));
  const char* damages[] = {"gone", "fifo", "directory"};
  for (const char* damage : damages) {
    SCOPED_TRACE(damage);
    std::filesystem::remove_all(file());
    if (std::strcmp(damage, "fifo") == 0) {
      ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
    } else if (std::strcmp(damage, "directory") == 0) {
      std::filesystem::create_directory(file());
    }
    EXPECT_FALSE(guard::protectionReadsOff(names_));
    EXPECT_TRUE(guard::matchesStoredPassword(names_, "Kavrin20"));
    EXPECT_FALSE(guard::matchesStoredPassword(names_, ""));
  }
  // A read that works is an answer: protection switched off reads off.
  std::filesystem::remove_all(file());
  store("0", "Kavrin20");
  EXPECT_TRUE(guard::protectionReadsOff(names_));
}

}  // namespace
