// Which host the layer runs on: the one the start-up installed, else a headless host of the
// layer's own, so that a unit test that never starts the program needs none. It lives beside
// the headless host, which it makes, so the interface above includes no host.
#include "platform/host/host.h"

#include <memory>

#include "platform/host/headless/headless_host.h"

namespace host {
namespace {

Host*& installed() {
  static Host* host = nullptr;
  return host;
}

std::unique_ptr<HeadlessHost>& fallbackHost() {
  static std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>();
  return host;
}

Host& fallback() { return *fallbackHost(); }

}  // namespace

Host& current() {
  Host* host = installed();
  return host != nullptr ? *host : fallback();
}

void install(Host* host) { installed() = host; }

void reset() {
  installed() = nullptr;
  fallbackHost() = std::make_unique<HeadlessHost>();
}

}  // namespace host
