// The frame clock: each timer message becomes a batch of ten frames, each starting at least
// 16 ms after the one before, and the frame routine that loads, places or animates.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct FrameClock {
  std::uint16_t timerSet = 0;        // SetTimer's result at window creation; 0: no timer
  std::int16_t resourcesLoaded = 0;  // set by the first frame
  std::int16_t actorsPlaced = 0;     // set by the second frame

  friend bool operator==(const FrameClock&, const FrameClock&) = default;
};

extern FrameClock gFrameClock;

constexpr UINT kFrameTimerId = 200;
constexpr UINT kFrameTimerPeriod = 160;
constexpr int kFramesPerBatch = 10;
constexpr DWORD kShortestFrame = 16;

// One frame: the first loads the sheet, the palette, the snapshot and the sounds, the second
// places the actors, every later one erases, updates, draws and flushes.
void RunFrame(HWND window);

// Runs `frame` ten times for the window, each start at least kShortestFrame after the previous
// one on the millisecond clock (an unsigned difference, so a wrap does not stall it). It sleeps
// out the rest of a short frame; a frame that took the whole time or longer is followed at once.
void PaceFrames(HWND window, void (*frame)(HWND window));

// The batch of one timer message: PaceFrames with RunFrame.
void RunFrameBatch(HWND window);
