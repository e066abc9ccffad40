// The saver's two settings, sound and password protection, kept in the private section of
// control.ini.
#pragma once

#include <cstdint>

#include "platform/types.h"

struct SaverSettings {
  std::int16_t waveOn = 0;
  std::int16_t pwProtected = 0;

  friend bool operator==(const SaverSettings&, const SaverSettings&) = default;
};

extern SaverSettings gSettings;

// The sound key's name is the program's own text, not a string-table entry.
constexpr char kWaveKey[] = "WAVE";

// Needs the private section name, the protection key and the file name loaded first.
void ReadSaverSettings();

// Writes one key of control.ini as unsigned decimal text.
void WriteSaverSetting(LPCSTR section, LPCSTR key, WORD value);
