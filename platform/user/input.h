// Turning the host's input events into the platform's messages: keys to the focus window,
// mouse messages to the window under the pointer, focus loss as deactivation, a close request
// as WM_SYSCOMMAND with SC_CLOSE, and the host's end as the teardown of every window.
#pragma once

#include "platform/host/host.h"

namespace user {

void deliverHostEvent(const host::Event& event);

}  // namespace user
