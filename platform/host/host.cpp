// Which host the layer runs on: the one the start-up installed, else a headless host of the
// layer's own, so that a unit test that never starts the program needs none.
#include "platform/host/host.h"

#include "platform/host/headless/headless_host.h"

namespace host {
namespace {

Host*& installed() {
  static Host* host = nullptr;
  return host;
}

Host& fallback() {
  static HeadlessHost host;
  return host;
}

}  // namespace

Host& current() {
  Host* host = installed();
  return host != nullptr ? *host : fallback();
}

void install(Host* host) { installed() = host; }

}  // namespace host
