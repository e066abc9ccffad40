// Takes every record of the layer and the program back to program-start state, so a test or
// benchmark that runs the program's code starts as a fresh process would.
#pragma once

#include "core/scene.h"
#include "platform/gdi/live_objects.h"
#include "platform/kernel/live_objects.h"
#include "platform/user/desktop.h"
#include "platform/user/window.h"
#include "render/dirty_list.h"
#include "render/render_state.h"
#include "shell/shell_state.h"

inline void ResetProgramState() {
  // Windows first: they release their DCs while the GDI still knows them.
  user::resetWindows();
  user::resetDesktop();
  resetGdi();
  resetKernelState();
  gRender = {};
  gDirtyList = {};
  gShell = {};
  ResetScene();
}
