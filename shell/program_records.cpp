/*
 * Overwrites each record with a fresh value, so members take their default initialisers or zero,
 * and nothing survives from the previous run.
 */
#include "shell/program_records.h"

#include "common/saver_settings.h"
#include "common/saver_texts.h"
#include "common/shell_state.h"
#include "core/scene.h"
#include "password/change_password_dialog.h"
#include "password/password_prompt.h"
#include "render/dirty_list.h"
#include "render/frame_clock.h"
#include "render/render_state.h"
#include "render/sound_cues.h"
#include "shell/configuration_dialog.h"
#include "shell/saver_base_proc.h"

void ResetProgramRecords() {
  ResetScene();
  gRender = {};
  gDirtyList = {};
  gFrameClock = {};
  gSoundCues = {};
  // The hook values are only forgotten here, so RemoveHelpHook must already have used them.
  gShell = {};
  gTexts = {};
  gSettings = {};
  gSaverInput = {};
  gConfiguration = {};
  gPrompt = {};
  gChangePassword = {};
}
