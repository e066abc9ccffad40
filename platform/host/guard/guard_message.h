// The fixed-size datagrams between a screen lock's guard and its saver: input, heartbeats and
// cover changes one way, answers, pointer moves and the unlock report the other. Each side
// decodes only the other's kinds and refuses anything else whole; the sockets are the callers'.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/host/host.h"

namespace host {

enum class GuardMessageKind : std::uint8_t {
  // From the guard.
  kInput = 1,      // event: a key, typed text, a pointer movement or a button
  kHeartbeat,      // serial; x, y: where the pointer is
  kWindow,         // window: the cover's new window, after another client destroyed the last
  kScreenSize,     // x, y: the root's new width and height
  // From the saver.
  kHeartbeatAnswer,  // serial: the heartbeat's
  kWarpPointer,      // x, y: where the program moves the pointer
  kUnlocked,         // the password was accepted and the saver's window closed
};

struct GuardMessage {
  GuardMessageKind kind = GuardMessageKind::kHeartbeat;
  std::uint32_t serial = 0;
  std::uint32_t window = 0;
  std::int32_t x = 0;  // not for kInput, whose place is the event's
  std::int32_t y = 0;
  Event event;  // kInput only
};

// Who sent the bytes being decoded: each side accepts only the other's kinds.
enum class GuardMessageSender : std::uint8_t { kGuard, kSaver };

constexpr std::size_t kGuardMessageSize = 32;
using GuardMessageBytes = std::array<std::uint8_t, kGuardMessageSize>;

GuardMessageBytes encodeGuardMessage(const GuardMessage& message);
// Nullopt unless the bytes are exactly one well-formed message of a kind `sender` may send:
// reserved bytes zero, fields in range, typed text NUL-terminated.
std::optional<GuardMessage> decodeGuardMessage(std::span<const std::uint8_t> bytes,
                                               GuardMessageSender sender);

// Sends without blocking and without SIGPIPE; false when the message could not go (the other
// side is gone, or so far behind that its socket is full).
bool sendGuardMessage(int fd, const GuardMessage& message);

enum class GuardReceive : std::uint8_t { kMessage, kNothing, kClosed, kRefused };
// Reads one datagram without blocking. kRefused for one that does not decode; the bytes read
// are cleared either way, as a message may carry a typed character.
GuardReceive receiveGuardMessage(int fd, GuardMessageSender sender, GuardMessage& message);

}  // namespace host
