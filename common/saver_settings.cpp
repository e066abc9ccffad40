/*
 * Reads both settings into gSettings and writes single keys back to the same ini file; where a key
 * is missing, sound defaults to on and protection to off.
 */
#include "common/saver_settings.h"

#include "common/saver_texts.h"
#include "platform/kernel/kernel.h"

SaverSettings gSettings;

void ReadSaverSettings() {
  gSettings.waveOn =
      std::int16_t(GetPrivateProfileInt(gTexts.privateSectionName, kWaveKey, 1, gTexts.iniFileName));
  gSettings.pwProtected = std::int16_t(GetPrivateProfileInt(
      gTexts.privateSectionName, gTexts.pwProtectedKey, 0, gTexts.iniFileName));
}

void WriteSaverSetting(LPCSTR section, LPCSTR key, WORD value) {
  char text[42];
  wsprintf(text, "%u", value);
  WritePrivateProfileString(section, key, text, gTexts.iniFileName);
}
