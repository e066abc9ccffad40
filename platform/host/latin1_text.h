// Typed text as the hosts that read keys themselves make it: one Latin-1 character as a kText
// event in UTF-8, control characters left out (the layer makes Backspace's character from the
// key itself), so the same password gives the same text on every host.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/host/host.h"

namespace host {

// Adds the event for `character` to `out`, when it is a printable Latin-1 one.
void pushLatin1Text(std::uint32_t character, std::deque<Event>& out);

}  // namespace host
