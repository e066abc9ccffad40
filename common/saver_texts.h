// The string-table texts the shell and the password dialogs use, in fixed buffers, and the
// numbers they are loaded from.
#pragma once

#include "platform/types.h"

enum StringId : UINT {
  kStrPwProtectedKey = 1000,
  kStrIniFileName = 1001,
  kStrSharedSectionName = 1002,
  kStrPasswordKey = 1003,
  kStrMismatchText = 1004,
  kStrChangePasswordCaption = 1005,
  kStrBadOldPasswordText = 1006,
  kStrPrivateSectionName = 1007,
  kStrNoHelpMemoryText = 1008,
  kStrHelpFileName = 1009,
};

struct SaverTexts {
  char pwProtectedKey[22];
  char iniFileName[13];
  char sharedSectionName[22];
  char passwordKey[16];
  char mismatchText[255];
  char changePasswordCaption[30];
  char badOldPasswordText[255];
  char privateSectionName[40];  // loaded once by the entry routine
  char noHelpMemoryText[255];
  char helpFileName[13];
  char saverDisplayName[40];  // left empty: every caption taken from it is empty

  friend bool operator==(const SaverTexts&, const SaverTexts&) = default;
};

extern SaverTexts gTexts;

// Loads every text but the private section name and the display name.
void LoadSaverTexts();
