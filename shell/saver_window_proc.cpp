#include "shell/saver_window_proc.h"

#include "common/saver_settings.h"
#include "common/saver_texts.h"
#include "platform/user/user.h"
#include "render/frame_clock.h"
#include "render/sound_cues.h"
#include "render/surfaces.h"
#include "shell/saver_base_proc.h"

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      LoadSaverTexts();
      ReadSaverSettings();
      gFrameClock.timerSet = SetTimer(window, kFrameTimerId, kFrameTimerPeriod, nullptr);
      // Without a timer the window is refused before anything else is set up.
      if (!gFrameClock.timerSet) return -1;
      CreateBackBuffer(window);
      break;
    case WM_DESTROY:
      if (gFrameClock.timerSet) KillTimer(window, kFrameTimerId);
      ReleaseSurfaces();
      ReleaseSoundCues();
      break;
    case WM_ERASEBKGND:
      // Only the dirty-rectangle flush ever paints the window.
      return 0;
    case WM_TIMER:
      // Whatever the timer's identifier.
      RunFrameBatch(window);
      return 0;
    default:
      break;
  }
  return SaverBaseProc(window, message, wParam, lParam);
}
