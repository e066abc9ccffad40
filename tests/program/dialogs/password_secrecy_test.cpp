// The password stays secret: a protected saver and the change-password dialog turn core files
// off and make the process undumpable before any password is typed; the typed text reaches no
// output and no file, and control.ini holds only the encoded form.
#include <sys/prctl.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/dialog_ids.h"
#include "dialog_program.h"
#include "platform/user/user.h"

namespace {

using user_input::Click;
using user_input::Press;
using user_input::Type;
using PasswordSecrecy = DialogProgram;

bool Dumpable() { return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1; }

bool CoreFilesOff() {
  rlimit limit{};
  getrlimit(RLIMIT_CORE, &limit);
  return limit.rlim_cur == 0 && limit.rlim_max == 0;
}

// Every file under the folder that holds the text.
std::vector<std::string> FilesHolding(const std::filesystem::path& folder, const std::string& text) {
  std::vector<std::string> holding;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (bytes.str().find(text) != std::string::npos) holding.push_back(entry.path().string());
  }
  return holding;
}

TEST_F(PasswordSecrecy, AnUnprotectedSaverLeavesTheProcessAsItWas) {
  ASSERT_TRUE(Dumpable());
  // A core limit lowered by an earlier test cannot always be raised again, so the run is
  // compared with what it found.
  rlimit before{};
  getrlimit(RLIMIT_CORE, &before);
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=0\n");
  askToEnd("key on the saver");
  EXPECT_EQ(runScript("/s"), 0);
  EXPECT_TRUE(Dumpable());
  rlimit after{};
  getrlimit(RLIMIT_CORE, &after);
  EXPECT_EQ(after.rlim_cur, before.rlim_cur);
  EXPECT_EQ(after.rlim_max, before.rlim_max);
}

TEST_F(PasswordSecrecy, AProtectedSaverIsUndumpableBeforeThePromptAndTellsNoOne) {
  ASSERT_TRUE(Dumpable());
  const std::string right = "Kavrin7", wrong = "Qwerty9";
  protectWith(right.c_str());
  askToEnd("key on the saver");
  driver().then("prompt up", [] { return bool(PromptUp()); }, [&] {
    EXPECT_FALSE(Dumpable());
    EXPECT_TRUE(CoreFilesOff());
    return Type(wrong) + Press(VK_RETURN);
  });
  driver().then("acknowledged", [] { return bool(InvalidPasswordUp()); },
                [] { return Press(VK_RETURN); });
  askToEnd("key on the saver again");
  answerPrompt("right password", right);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(runScript("/s"), 0);
  const std::string output = testing::internal::GetCapturedStdout() +
                             testing::internal::GetCapturedStderr();
  EXPECT_EQ(output.find(wrong), std::string::npos);
  EXPECT_EQ(output.find(right), std::string::npos);
  for (const std::string& typed : {right, wrong}) {
    EXPECT_TRUE(FilesHolding(folder, typed).empty()) << typed;
  }
  expectNothingLive(true);
}

TEST_F(PasswordSecrecy, TheChangePasswordDialogIsUndumpableAndWritesOnlyTheEncodedForm) {
  ASSERT_TRUE(Dumpable());
  const std::string password = "Secret42";
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
  driver().then("Set Password", [] { return bool(ConfigurationUp()); }, [] {
    EXPECT_TRUE(Dumpable()) << "the configuration alone holds no password";
    return Click(screen_view::Control(ConfigurationUp(), kIdSetPasswordButton));
  });
  driver().then("type twice", [] { return bool(ChangePasswordUp()); }, [&] {
    EXPECT_FALSE(Dumpable());
    EXPECT_TRUE(CoreFilesOff());
    return Type(password) + Press(VK_TAB) + Type(password) + Press(VK_RETURN);
  });
  driver().then("OK", [] { return bool(ConfigurationUp()); },
                [] { return Click(screen_view::Control(ConfigurationUp(), IDOK)); });
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_TRUE(FilesHolding(folder, password).empty());
  EXPECT_NE(iniText().find("Password=" + Encoded(password.c_str()) + "\n"), std::string::npos);
  expectNothingLive(false);
}

}  // namespace
