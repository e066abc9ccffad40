// The wire form, little-endian: byte 0 the kind, 1-3 reserved, 4-7 serial or window, 8-11 x,
// 12-15 y (an input event's own), 16 event type, 17 button, 18 modifier bits, 19 reserved, 20-21 virtual key,
// 22-23 reserved, 24-31 typed text. Fields a kind does not use must be zero.
#include "platform/host/guard/guard_message.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace host {
namespace {

// Turns guard messages into fixed-size byte records and back, and passes them over a socket
// without blocking. Encoding trusts its caller and only lays fields out; decoding checks
// everything, including that the kind may come from the stated sender, and yields a message only
// when each field is in range and each unused one is zero. Sending and receiving wrap these two
// steps and wipe their local buffers afterwards, since an input event can carry typed text.
constexpr std::uint8_t kAlt = 1;
constexpr std::uint8_t kShift = 2;
constexpr std::uint8_t kCtrl = 4;
// Screen pixels: the layer's sides are 16-bit.
constexpr std::int32_t kLargestSide = 32767;

void putWord(GuardMessageBytes& bytes, std::size_t at, std::uint32_t value) {
  // Shifts fix the byte order whatever the machine's own: 0x01020304 is stored as 04 03 02 01.
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (8 * i));
}

std::uint32_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Each byte is widened to unsigned before the shift, so a high byte of 0x80 or more never lands
  // in a signed int's sign bit.
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(bytes[at + i]) << (8 * i);
  return value;
}

bool isInputType(std::uint8_t type) {
  switch (EventType(type)) {
    case EventType::kKeyDown:
    case EventType::kKeyUp:
    case EventType::kText:
    case EventType::kMouseMove:
    case EventType::kButtonDown:
    case EventType::kButtonUp:
      return true;
    default:
      return false;
  }
}

// Each kind travels in one direction only, so a message that comes back to the side that sends it
// is refused.
bool sentBy(GuardMessageKind kind, GuardMessageSender sender) {
  switch (kind) {
    case GuardMessageKind::kInput:
    case GuardMessageKind::kHeartbeat:
    case GuardMessageKind::kWindow:
    case GuardMessageKind::kScreenSize:
      return sender == GuardMessageSender::kGuard;
    case GuardMessageKind::kHeartbeatAnswer:
    case GuardMessageKind::kWarpPointer:
    case GuardMessageKind::kUnlocked:
      return sender == GuardMessageSender::kSaver;
  }
  return false;
}

// The upper limit is shared, while the lowest value depends on the field: 1 for a screen's side, 0
// for a pointer position, -32768 for an input event.
bool inScreen(std::int32_t value, std::int32_t lowest) {
  return value >= lowest && value <= kLargestSide;
}

// The event part: bytes 16-31, all zero for every kind but kInput.
bool decodeEvent(std::span<const std::uint8_t> bytes, Event& event) {
  // The three modifier flags fill the lowest bits, so anything above 7 has an undefined bit set.
  // Byte 31 must be zero, which leaves typed text at most seven bytes before its closing zero.
  if (!isInputType(bytes[16]) || bytes[17] > std::uint8_t(MouseButton::kMiddle) ||
      bytes[18] > (kAlt | kShift | kCtrl) || bytes[19] != 0 || bytes[21] != 0 ||
      bytes[22] != 0 || bytes[23] != 0 || bytes[31] != 0) {
    return false;
  }
  event.type = EventType(bytes[16]);
  event.button = MouseButton(bytes[17]);
  event.altDown = (bytes[18] & kAlt) != 0;
  event.shiftDown = (bytes[18] & kShift) != 0;
  event.ctrlDown = (bytes[18] & kCtrl) != 0;
  event.virtualKey = bytes[20];
  std::memcpy(event.text, &bytes[24], sizeof event.text);
  return true;
}

bool allZero(std::span<const std::uint8_t> bytes) {
  for (std::uint8_t byte : bytes) {
    if (byte != 0) return false;
  }
  return true;
}

}  // namespace

GuardMessageBytes encodeGuardMessage(const GuardMessage& message) {
  // Starting from zeros matters: decoding refuses a message whose reserved or unused bytes hold
  // anything else.
  GuardMessageBytes bytes{};
  bytes[0] = std::uint8_t(message.kind);
  // Window and serial share bytes 4 to 7, so a kWindow message loses its serial and the other
  // kinds lose their window.
  putWord(bytes, 4, message.kind == GuardMessageKind::kWindow ? message.window : message.serial);
  const bool input = message.kind == GuardMessageKind::kInput;
  putWord(bytes, 8, std::uint32_t(input ? message.event.x : message.x));
  putWord(bytes, 12, std::uint32_t(input ? message.event.y : message.y));
  if (input) {
    const Event& event = message.event;
    bytes[16] = std::uint8_t(event.type);
    bytes[17] = std::uint8_t(event.button);
    bytes[18] = std::uint8_t((event.altDown ? kAlt : 0) | (event.shiftDown ? kShift : 0) |
                             (event.ctrlDown ? kCtrl : 0));
    bytes[20] = std::uint8_t(event.virtualKey);
    std::memcpy(&bytes[24], event.text, sizeof event.text);
    // Cuts text that fills the whole field, because decodeEvent refuses a last byte other than
    // zero.
    bytes[31] = 0;
  }
  return bytes;
}

std::optional<GuardMessage> decodeGuardMessage(std::span<const std::uint8_t> bytes,
                                               GuardMessageSender sender) {
  // The size is tested first; every fixed offset read below relies on it.
  if (bytes.size() != kGuardMessageSize || bytes[1] != 0 || bytes[2] != 0 || bytes[3] != 0) {
    return std::nullopt;
  }
  GuardMessage message;
  message.kind = GuardMessageKind(bytes[0]);
  if (bytes[0] < std::uint8_t(GuardMessageKind::kInput) ||
      bytes[0] > std::uint8_t(GuardMessageKind::kUnlocked) || !sentBy(message.kind, sender)) {
    return std::nullopt;
  }
  const std::uint32_t first = word(bytes, 4);
  message.x = std::int32_t(word(bytes, 8));
  message.y = std::int32_t(word(bytes, 12));
  const std::span<const std::uint8_t> eventPart = bytes.subspan(16);
  // An input message has its event part checked field by field; for the other kinds a single
  // nonzero byte there makes the message invalid.
  bool valid = message.kind == GuardMessageKind::kInput ? decodeEvent(bytes, message.event)
                                                          : allZero(eventPart);
  switch (message.kind) {
    case GuardMessageKind::kInput:
      valid = valid && first == 0 && inScreen(message.x, -kLargestSide - 1) &&
              inScreen(message.y, -kLargestSide - 1);
      message.event.x = message.x;
      message.event.y = message.y;
      // The position now lives in the event alone, the place encodeGuardMessage takes it from for
      // this kind.
      message.x = message.y = 0;
      break;
    case GuardMessageKind::kHeartbeat:
    case GuardMessageKind::kWarpPointer:
      // Both kinds carry a position, but only a heartbeat may have a serial; a pointer warp with a
      // nonzero one is refused.
      valid = valid && inScreen(message.x, 0) && inScreen(message.y, 0) &&
              (message.kind == GuardMessageKind::kHeartbeat || first == 0);
      message.serial = first;
      break;
    case GuardMessageKind::kWindow:
      // Zero stands for no window here, so it is refused as a window value.
      valid = valid && first != 0 && message.x == 0 && message.y == 0;
      message.window = first;
      break;
    case GuardMessageKind::kScreenSize:
      valid = valid && first == 0 && inScreen(message.x, 1) && inScreen(message.y, 1);
      break;
    case GuardMessageKind::kHeartbeatAnswer:
      valid = valid && message.x == 0 && message.y == 0;
      message.serial = first;
      break;
    case GuardMessageKind::kUnlocked:
      valid = valid && first == 0 && message.x == 0 && message.y == 0;
      break;
  }
  // The cases above fill fields before the verdict is known, so a failed check must drop the whole
  // message.
  if (!valid) return std::nullopt;
  return message;
}

bool sendGuardMessage(int fd, const GuardMessage& message) {
  GuardMessageBytes bytes = encodeGuardMessage(message);
  ssize_t sent = 0;
  do {
    // A full socket buffer makes this fail at once instead of waiting, and a closed peer gives an
    // error instead of a SIGPIPE that could end the process. Only an interrupted call is repeated;
    // other failures return false and the message is not queued.
    sent = send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  // explicit_bzero is used because a compiler may remove a plain memset on a buffer that is not
  // read again.
  explicit_bzero(bytes.data(), bytes.size());
  return sent == ssize_t(bytes.size());
}

GuardReceive receiveGuardMessage(int fd, GuardMessageSender sender, GuardMessage& message) {
  // One byte more than a message, so that a longer datagram shows as one.
  std::array<std::uint8_t, kGuardMessageSize + 1> bytes{};
  ssize_t got = 0;
  do {
    // With MSG_TRUNC, Linux returns a datagram's real length even when it exceeds the buffer, so
    // an oversized one fails the size test below.
    got = recv(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_TRUNC);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // An empty queue is the ordinary case and means try later; any other error is reported like a
    // closed connection.
    return errno == EAGAIN || errno == EWOULDBLOCK ? GuardReceive::kNothing : GuardReceive::kClosed;
  }
  if (got == 0) return GuardReceive::kClosed;
  std::optional<GuardMessage> decoded;
  // A wrong size leaves the result empty and falls through, so the buffer is wiped on the refused
  // path as well.
  if (std::size_t(got) == kGuardMessageSize) {
    decoded = decodeGuardMessage(std::span(bytes).first(kGuardMessageSize), sender);
  }
  explicit_bzero(bytes.data(), bytes.size());
  if (!decoded) return GuardReceive::kRefused;
  // The caller's message is written only here, so every other result leaves it as it was; wiping
  // the caller's copy is left to the caller.
  message = *decoded;
  explicit_bzero(&*decoded, sizeof *decoded);
  return GuardReceive::kMessage;
}

}  // namespace host
