// The guard's messages from any bytes, as either side receives them: the input is cut into
// datagrams of the message size (and one of whatever is left); a datagram of another size
// never decodes, and one that does decodes to a message of the sender's kinds whose wire form
// is those very bytes, with its places on the screen and its text terminated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/host/guard/guard_message.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using host::GuardMessageKind;
using host::GuardMessageSender;

bool fromGuard(GuardMessageKind kind) {
  return kind == GuardMessageKind::kInput || kind == GuardMessageKind::kHeartbeat ||
         kind == GuardMessageKind::kWindow || kind == GuardMessageKind::kScreenSize;
}

void check(std::span<const std::uint8_t> datagram, GuardMessageSender sender) {
  const std::optional<host::GuardMessage> message = host::decodeGuardMessage(datagram, sender);
  if (!message) return;
  FUZZ_CHECK(datagram.size() == host::kGuardMessageSize);
  FUZZ_CHECK(fromGuard(message->kind) == (sender == GuardMessageSender::kGuard));
  const host::GuardMessageBytes again = host::encodeGuardMessage(*message);
  FUZZ_CHECK(std::memcmp(again.data(), datagram.data(), again.size()) == 0);
  FUZZ_CHECK(message->x >= 0 && message->x <= 32767 && message->y >= 0 && message->y <= 32767);
  if (message->kind == GuardMessageKind::kInput) {
    FUZZ_CHECK(std::memchr(message->event.text, 0, sizeof message->event.text) != nullptr);
    FUZZ_CHECK(message->event.x >= -32768 && message->event.x <= 32767);
    FUZZ_CHECK(message->event.type != host::EventType::kTerminate);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> rest(data, size);
  while (!rest.empty()) {
    const std::size_t length = std::min(rest.size(), host::kGuardMessageSize);
    for (const GuardMessageSender sender : {GuardMessageSender::kGuard, GuardMessageSender::kSaver}) {
      check(rest.first(length), sender);
    }
    rest = rest.subspan(length);
  }
  return 0;
}
