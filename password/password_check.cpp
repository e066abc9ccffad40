#include "password/password_check.h"

#include "common/saver_texts.h"
#include "password/secret_text.h"
#include "platform/kernel/kernel.h"

namespace {

// One byte more than a password needs, so that an entry cut by the read shows as too long.
using StoredText = SecretText<kPasswordCapacity + 1>;

void ReadStoredPassword(StoredText& stored) {
  GetPrivateProfileString(gTexts.sharedSectionName, gTexts.passwordKey, "", stored.data(),
                          stored.capacity(), gTexts.iniFileName);
}

}  // namespace

bool MatchesStoredPassword(LPCSTR encoded) {
  StoredText stored;
  ReadStoredPassword(stored);
  if (lstrlen(stored.data()) > kPasswordLimit || lstrlen(encoded) > kPasswordLimit) return false;
  return lstrcmpi(stored.data(), encoded) == 0;
}

bool PasswordIsStored() {
  StoredText stored;
  ReadStoredPassword(stored);
  return !stored.empty();
}
