// kavrin-screenshots OUTDIR
// Writes a PNG of each of the program's dialogs as a user meets them, at 640 by 480 over the
// layer's own desktop: the configuration dialog and its F1 message, the change-password
// dialog in set and change mode with each of its messages, the help viewer, and the password
// prompt with the invalid-password message over the running saver; and the configuration, the
// change-password dialog, the help viewer and the prompt again on a screen of twice the size
// and twice the logical resolution (192 dpi, the pictures named NAME-192dpi.png). Each scene
// is one run of the program with a control.ini of its own, ended as the user would end it.
// Exits 1 with a message when a scene could not be reached.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/dialog_ids.h"
#include "common/saver_texts.h"
#include "password/encoding.h"
#include "platform/kernel/strings.h"
#include "platform/winhelp/help_viewer.h"
#include "platform/user/user.h"
#include "scene_run.h"

namespace {

using on_screen::BoxOverDialogWith;
using on_screen::Control;
using on_screen::DialogWith;
using user_input::Click;
using user_input::Press;
using user_input::Type;

using Events = std::vector<host::Event>;

const std::string kProtected = "[ScreenSaver.KAVRIN]\nPWProtected=1\n";
constexpr const char* kPassword = "Kavrin7";
// The saver animates this long before a key asks it to end, so the fighters are in the scene.
constexpr DWORD kAnimationBeforePrompt = 4000;

std::string ProtectedWith(const char* password) {
  char encoded[32];
  lstrcpy(encoded, password);
  EncodePassword(encoded);
  return kProtected + "[ScreenSaver]\nPassword=" + encoded + "\n";
}

HWND Configuration() { return DialogWith(kIdWaveBox); }
HWND ChangePassword() { return DialogWith(kIdRetypePassword); }
HWND Prompt() { return DialogWith(kIdPromptPassword); }
HWND BoxOverChangePassword() { return BoxOverDialogWith(kIdRetypePassword); }

Events Nothing() { return {}; }

void OpenChangePassword(SceneRun& scene) {
  scene.then("Set Password",
             [] { return Configuration() && IsWindowEnabled(Control(Configuration(), kIdSetPasswordButton)); },
             [] { return Click(Control(Configuration(), kIdSetPasswordButton)); });
}

void CloseChangePasswordAndConfiguration(SceneRun& scene) {
  scene.then("Cancel the change-password dialog", [] { return bool(ChangePassword()); },
             [] { return Press(VK_ESCAPE); });
  scene.then("Cancel the configuration", [] { return bool(Configuration()); },
             [] { return Press(VK_ESCAPE); });
}

struct Scene {
  const char* name;
  const char* arguments;
  std::string ini;
  void (*script)(SceneRun& scene);
  SceneScreen screen = {};
};

// A high-density screen: what the 640 by 480 one shows, each inch twice as many pixels.
const SceneScreen kDoubleDensity{1280, 960, 192, "-192dpi"};

// The configuration as first opened, then F1's placeholder message over it.
void ConfigurationScene(SceneRun& scene) {
  scene.shoot("configuration.png", [] { return bool(Configuration()); });
  scene.then("F1", [] { return bool(Configuration()); }, [] { return Press(VK_F1); });
  scene.shoot("configuration-help-message.png", [] { return bool(BoxOverDialogWith(kIdWaveBox)); });
  scene.then("close the message", [] { return bool(BoxOverDialogWith(kIdWaveBox)); },
             [] { return Press(VK_RETURN); });
  scene.then("Cancel the configuration", [] { return bool(Configuration()); },
             [] { return Press(VK_ESCAPE); });
}

// Protection marked, so Set Password is usable; set mode, then two new passwords that differ.
void SetModeScene(SceneRun& scene) {
  scene.shoot("configuration-protected.png", [] { return bool(Configuration()); });
  OpenChangePassword(scene);
  scene.shoot("change-password-set.png", [] { return bool(ChangePassword()); });
  scene.then("two different new passwords", [] { return bool(ChangePassword()); },
             [] { return Type(kPassword) + Press(VK_TAB) + Type("Other") + Press(VK_RETURN); });
  scene.shoot("change-password-mismatch.png", [] { return bool(BoxOverChangePassword()); });
  scene.then("close the mismatch message", [] { return bool(BoxOverChangePassword()); },
             [] { return Press(VK_RETURN); });
  CloseChangePasswordAndConfiguration(scene);
}

// A password stored: change mode, a wrong old password, then the help viewer.
void ChangeModeScene(SceneRun& scene) {
  OpenChangePassword(scene);
  scene.shoot("change-password-change.png", [] { return bool(ChangePassword()); });
  scene.then("a wrong old password", [] { return bool(ChangePassword()); },
             [] { return Type("wrong") + Press(VK_RETURN); });
  scene.shoot("change-password-bad-old.png", [] { return bool(BoxOverChangePassword()); });
  scene.then("close the bad-old-password message", [] { return bool(BoxOverChangePassword()); },
             [] { return Press(VK_RETURN); });
  scene.then("Help", [] { return bool(ChangePassword()); },
             [] { return Click(Control(ChangePassword(), kIdHelpButton)); });
  scene.shoot("help-viewer.png", [] { return winhelp::helpViewer() && GetActiveWindow() == winhelp::helpViewer(); });
  scene.then("close the help viewer", [] { return GetActiveWindow() == winhelp::helpViewer(); },
             [] { return Press(VK_ESCAPE); });
  CloseChangePasswordAndConfiguration(scene);
}

// Help that cannot start: the texts name a help file that is not there.
void NoHelpScene(SceneRun& scene) {
  OpenChangePassword(scene);
  scene.then("Help with no help file", [] { return bool(ChangePassword()); }, [] {
    lstrcpy(gTexts.helpFileName, "absent.hlp");
    return Click(Control(ChangePassword(), kIdHelpButton));
  });
  scene.shoot("change-password-no-help.png", [] { return bool(BoxOverChangePassword()); });
  scene.then("close the no-help message", [] { return bool(BoxOverChangePassword()); },
             [] { return Press(VK_RETURN); });
  CloseChangePasswordAndConfiguration(scene);
}

// The running saver asked to end: the prompt over the animation, then a wrong password.
void PromptScene(SceneRun& scene) {
  scene.then("a key after the animation ran",
             [&scene] {
               return scene.screen().milliseconds() >= kAnimationBeforePrompt &&
                      GetActiveWindow() && !Prompt();
             },
             [] { return Press('K'); });
  // The animation goes on behind the prompt for a moment before the picture.
  auto shown = std::make_shared<DWORD>(0);
  scene.then("the prompt", [] { return bool(Prompt()); }, [&scene, shown] {
    *shown = scene.screen().milliseconds();
    return Nothing();
  });
  scene.shoot("prompt.png", [&scene, shown] {
    return Prompt() && scene.screen().milliseconds() >= *shown + 1000;
  });
  scene.then("a wrong password", [] { return bool(Prompt()); },
             [] { return Type("wrong") + Press(VK_RETURN); });
  scene.shoot("invalid-password.png", [] { return bool(BoxOverDialogWith(kIdPromptPassword)); });
  scene.then("close the invalid-password message", [] { return bool(BoxOverDialogWith(kIdPromptPassword)); },
             [] { return Press(VK_RETURN); });
  scene.then("the saver runs on", [] { return !Prompt() && !BoxOverDialogWith(kIdPromptPassword); },
             [] { return Events{host::Event{.type = host::EventType::kTerminate}}; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kavrin-screenshots OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::fprintf(stderr, "kavrin-screenshots: cannot make %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  // A settings folder of the run's own, so the user's control.ini is never read or written.
  std::string pattern = (std::filesystem::temp_directory_path() / "kavrin-screenshots-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("kavrin-screenshots: mkdtemp");
    return 1;
  }
  const std::filesystem::path config = pattern;
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", config.c_str(), 1);

  const std::vector<Scene> scenes = {
      {"configuration", "/c", "", ConfigurationScene},
      {"set mode", "/c", kProtected, SetModeScene},
      {"change mode", "/c", ProtectedWith(kPassword), ChangeModeScene},
      {"no help", "/c", kProtected, NoHelpScene},
      {"prompt", "/s", ProtectedWith(kPassword), PromptScene},
      {"configuration at 192 dpi", "/c", "", ConfigurationScene, kDoubleDensity},
      {"change mode at 192 dpi", "/c", ProtectedWith(kPassword), ChangeModeScene, kDoubleDensity},
      {"prompt at 192 dpi", "/s", ProtectedWith(kPassword), PromptScene, kDoubleDensity},
  };
  int status = 0;
  for (const Scene& s : scenes) {
    SceneRun scene(out, config, s.ini, s.screen);
    s.script(scene);
    const std::string failure = scene.run(s.arguments);
    if (!failure.empty()) {
      std::fprintf(stderr, "kavrin-screenshots: scene \"%s\": %s\n", s.name, failure.c_str());
      status = 1;
    }
  }
  std::filesystem::remove_all(config, error);
  return status;
}
