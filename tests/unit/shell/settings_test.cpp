/*
 * Runs the saver's text loading and its settings reading and writing against a real control.ini in
 * a temporary folder. The fixture clears the shared globals gShell, gTexts and gSettings, points
 * XDG_CONFIG_HOME at its own folder and loads the texts, which must come first because the writing
 * tests take their section and key names from gTexts. Tests then put raw file text in place or
 * call the writer, and compare either gSettings or the file's exact bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <cstring>

#include "common/saver_settings.h"
#include "common/saver_texts.h"
#include "common/shell_state.h"
#include "platform/kernel/live_objects.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resources.h"
#include "resources/string_table.h"

namespace {

class Settings : public testing::Test {
 protected:
  void SetUp() override {
    kernel::reset();
    gShell = {};
    gTexts = {};
    gSettings = {};
    // Process id and test name together keep tests running in parallel out of each other's files.
    folder = std::filesystem::temp_directory_path() /
             ("kavrin-settings-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    static const ModuleDescription module{"SAVERKAVRIN", "SCRNSAVE : KAVRIN", {},
                                          SaverStringTable(), {}};
    gShell.appInstance = registerModule(module);
    // Loaded separately because LoadSaverTexts leaves this field alone; the module has to be
    // registered first to supply the string.
    LoadString(gShell.appInstance, kStrPrivateSectionName, gTexts.privateSectionName,
               sizeof gTexts.privateSectionName);
    LoadSaverTexts();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path iniPath() const { return folder / "kavrin" / "control.ini"; }

  // SetUp leaves no folder behind, so it is made here. Binary mode keeps "\r\n" as given, and the
  // temporary stream closes at the end of its statement, so the text is on disk before anything
  // reads it.
  void writeIni(const std::string& text) {
    std::filesystem::create_directories(iniPath().parent_path());
    std::ofstream(iniPath(), std::ios::binary) << text;
  }

  // Gives an empty string when the file does not exist.
  std::string readIni() const {
    std::ifstream in(iniPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path folder;
};

TEST_F(Settings, TextsComeFromTheStringTable) {
  EXPECT_STREQ(gTexts.pwProtectedKey, "PWProtected");
  EXPECT_STREQ(gTexts.iniFileName, "control.ini");
  EXPECT_STREQ(gTexts.sharedSectionName, "ScreenSaver");
  EXPECT_STREQ(gTexts.passwordKey, "Password");
  EXPECT_STREQ(gTexts.mismatchText,
               "The values for New Password and Retype New Password do not match.\n\nTry again.");
  EXPECT_STREQ(gTexts.changePasswordCaption, "Change Password");
  EXPECT_STREQ(gTexts.badOldPasswordText,
               "The value for Old Password is not correct.\n\nCheck your screen-saver password, "
               "and then try again.");
  EXPECT_STREQ(gTexts.privateSectionName, "ScreenSaver.KAVRIN");
  EXPECT_STREQ(gTexts.noHelpMemoryText,
               "Not enough memory to start Help.\n\nQuit one or more applications to increase "
               "available memory, and then try again.");
  EXPECT_STREQ(gTexts.helpFileName, "control.hlp");
  EXPECT_STREQ(gTexts.saverDisplayName, "") << "every caption taken from it is empty";
}

TEST_F(Settings, TextsAreCutToTheirBuffersAndTheSectionNameIsNotReloaded) {
  static const std::string longText(300, 'x');
  static std::vector<StringEntry> strings;
  // The vector is static, so a repeated run in the same process would otherwise add the ten
  // entries again.
  strings.clear();
  for (UINT id = 1000; id <= 1009; ++id) strings.push_back({id, longText.c_str()});
  static ModuleDescription module;
  module = ModuleDescription{"LONG", "long texts", {}, strings, {}};
  gShell.appInstance = registerModule(module);
  // Drops what SetUp loaded, so a field still empty after the call below was not filled by it.
  gTexts = {};
  LoadSaverTexts();
  // Each text is cut to its buffer's capacity less one: the capacities the saver's texts
  // were laid out with.
  const std::pair<const char*, std::size_t> cut[] = {
      {gTexts.pwProtectedKey, 21},     {gTexts.iniFileName, 12},
      {gTexts.sharedSectionName, 21},  {gTexts.passwordKey, 15},
      {gTexts.mismatchText, 254},      {gTexts.changePasswordCaption, 29},
      {gTexts.badOldPasswordText, 254}, {gTexts.noHelpMemoryText, 254},
      {gTexts.helpFileName, 12},
  };
  for (auto [text, length] : cut) {
    EXPECT_EQ(std::strlen(text), length);
    EXPECT_EQ(std::string(text), longText.substr(0, length));
  }
  EXPECT_STREQ(gTexts.privateSectionName, "") << "the entry routine loads that one";
  EXPECT_STREQ(gTexts.saverDisplayName, "");
}

TEST_F(Settings, NoFileGivesSoundOnAndNoProtection) {
  // gSettings starts zeroed, so a waveOn of 1 can only come from this call.
  ReadSaverSettings();
  EXPECT_EQ(gSettings.waveOn, 1);
  EXPECT_EQ(gSettings.pwProtected, 0);
  EXPECT_FALSE(std::filesystem::exists(iniPath())) << "reading creates nothing";
}

TEST_F(Settings, ValuesAreReadAsThePlatformReadsNumbers) {
  struct Case {
    const char* wave;
    const char* protection;
    int waveOn;
    int pwProtected;
  };
  // Reading stops at the first non-digit: "1x" gives 1, while "yes" and an empty value give 0
  // rather than the default. Blanks around a number are skipped, and 7 stays 7 instead of becoming
  // 1.
  for (Case c : {Case{"0", "1", 0, 1}, Case{"2", "7", 2, 7}, Case{"yes", "1x", 0, 1},
                 Case{" 1 ", "", 1, 0}}) {
    // Lower case on purpose: section and key must match whatever their case.
    writeIni(std::string("[screensaver.kavrin]\nwave=") + c.wave + "\npwprotected=" +
             c.protection + "\n");
    ReadSaverSettings();
    EXPECT_EQ(gSettings.waveOn, c.waveOn) << c.wave;
    EXPECT_EQ(gSettings.pwProtected, c.pwProtected) << c.protection;
  }
}

TEST_F(Settings, WritingKeepsTheRestOfTheSharedFile) {
  const std::string before =
      "; shared by every saver\r\n[ScreenSaver]\r\nPassword=kiC\r\n\r\n[ScreenSaver.KAVRIN]\r\n"
      "WAVE=1\r\n";
  writeIni(before);
  WriteSaverSetting(gTexts.privateSectionName, gTexts.pwProtectedKey, 1);
  WriteSaverSetting(gTexts.privateSectionName, kWaveKey, 0);
  // WAVE changes in place, the new key joins the end of its section, and the CRLF endings, comment
  // and other section survive.
  EXPECT_EQ(readIni(),
            "; shared by every saver\r\n[ScreenSaver]\r\nPassword=kiC\r\n\r\n[ScreenSaver.KAVRIN]\r\n"
            "WAVE=0\r\nPWProtected=1\r\n");
  ReadSaverSettings();
  EXPECT_EQ(gSettings.waveOn, 0);
  EXPECT_EQ(gSettings.pwProtected, 1);
  // The mode must be exactly 0600, though writeIni created the file with default permissions.
  EXPECT_EQ(std::filesystem::status(iniPath()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Settings, ValuesAreWrittenAsUnsignedDecimal) {
  // 65535 would come out as -1 if taken as a signed 16-bit number. No file exists yet, so the
  // write also creates it, with plain "\n" endings.
  WriteSaverSetting(gTexts.privateSectionName, kWaveKey, 65535);
  EXPECT_EQ(readIni(), "[ScreenSaver.KAVRIN]\nWAVE=65535\n");
}

}  // namespace
