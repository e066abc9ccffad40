// The program's one reset: every record it names is back at program start afterwards.
#include <gtest/gtest.h>

#include <cstring>

#include "common/saver_settings.h"
#include "common/saver_texts.h"
#include "common/shell_state.h"
#include "core/random.h"
#include "core/scene.h"
#include "password/change_password_dialog.h"
#include "password/password_prompt.h"
#include "render/dirty_list.h"
#include "render/frame_clock.h"
#include "render/render_state.h"
#include "render/sound_cues.h"
#include "shell/configuration_dialog.h"
#include "shell/program_records.h"
#include "shell/saver_base_proc.h"

namespace {

LRESULT SomeHook(INT, WPARAM, LPARAM) { return 0; }
int SomeProcedure() { return 0; }

TEST(ProgramRecords, OneResetTakesEveryRecordBackToProgramStart) {
  static const BYTE kSample = 1;
  gActors[0].x = 5;
  gActors[1].routine = 2;
  gRandom.state = 12345;
  gRender.paletteDevice = 1;
  gRender.clientRect = RECT{0, 0, 4, 4};
  gRender.backBufferDc = HDC(WORD(3));
  gRender.sheetWidth = 2560;
  gDirtyList.entries[3] = DirtyRect{1, 1, 2, 3, 4};
  gFrameClock = FrameClock{200, 1, 1};
  gSoundCues[2] = SoundCue{HGLOBAL(WORD(9)), &kSample};
  gShell = ShellState{HINSTANCE(WORD(1)), HWND(WORD(2)), 0xC000, SomeProcedure, SomeHook};
  std::strcpy(gTexts.privateSectionName, "ScreenSaver.KAVRIN");
  gTexts.helpFileName[12] = 'x';
  gSettings = SaverSettings{1, 1};
  gSaverInput = SaverInputState{1, POINT{3, 4}, 1, 1};
  gConfiguration.setPasswordButton = HWND(WORD(7));
  gPrompt = PromptState{1, 1, 1};
  gChangePassword.okButton = HWND(WORD(8));
  gChangePassword.passwordStored = 1;
  gChangePassword.helpStarted = 1;

  ResetProgramRecords();

  EXPECT_EQ(gActors, (std::array<Actor, 2>{}));
  EXPECT_EQ(gRandom.state, 0u);
  EXPECT_EQ(gRender, RenderState{});
  EXPECT_EQ(gDirtyList, DirtyList{});
  EXPECT_EQ(gFrameClock, FrameClock{});
  EXPECT_EQ(gSoundCues, (std::array<SoundCue, kSoundCueCount>{}));
  EXPECT_EQ(gShell, ShellState{});
  EXPECT_EQ(gTexts, SaverTexts{});
  EXPECT_EQ(gSettings, SaverSettings{});
  EXPECT_EQ(gSaverInput, SaverInputState{});
  EXPECT_EQ(gConfiguration, ConfigurationState{});
  EXPECT_EQ(gPrompt, PromptState{});
  EXPECT_EQ(gChangePassword, ChangePasswordState{});
}

}  // namespace
