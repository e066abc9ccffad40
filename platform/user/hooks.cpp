// The message-filter hook chain (WH_MSGFILTER), newest hook first; modal loops run it through
// CallMsgFilter. Other hook kinds (keyboard, journal, system-wide filters) are not here and
// SetWindowsHook refuses them.
#include <algorithm>

#include "platform/user/user_state.h"

HOOKPROC SetWindowsHook(int hookId, HOOKPROC procedure) {
  if (hookId != WH_MSGFILTER || procedure == nullptr) return nullptr;
  std::vector<HOOKPROC>& chain = user::state().messageFilters;
  HOOKPROC previous = chain.empty() ? nullptr : chain.front();
  chain.insert(chain.begin(), procedure);
  return previous;
}

BOOL UnhookWindowsHook(int hookId, HOOKPROC procedure) {
  if (hookId != WH_MSGFILTER) return FALSE;
  std::vector<HOOKPROC>& chain = user::state().messageFilters;
  auto it = std::find(chain.begin(), chain.end(), procedure);
  if (it == chain.end()) return FALSE;
  chain.erase(it);
  return TRUE;
}

LRESULT DefHookProc(INT code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  if (nextHook == nullptr || *nextHook == nullptr) return 0;
  // A next hook that was removed meanwhile is skipped.
  const std::vector<HOOKPROC>& chain = user::state().messageFilters;
  if (std::find(chain.begin(), chain.end(), *nextHook) == chain.end()) return 0;
  return (*nextHook)(code, wParam, lParam);
}

BOOL CallMsgFilter(MSG* message, INT code) {
  const std::vector<HOOKPROC>& chain = user::state().messageFilters;
  if (chain.empty() || message == nullptr) return FALSE;
  HOOKPROC first = chain.front();
  return first(code, 0, platform::toFarPointer(message)) != 0 ? TRUE : FALSE;
}
