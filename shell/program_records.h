// Every module-wide record of the program (scene, renderer, dirty list, frame clock, sound
// cues, shell, texts, settings, saver input) back to program start, for tests that run the
// program more than once in one process.
#pragma once

void ResetProgramRecords();
