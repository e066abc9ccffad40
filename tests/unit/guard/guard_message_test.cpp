// The guard's messages: every kind goes through the wire form and back, each side refuses the
// other side's kinds, and bytes that break the form in any field are refused whole.
#include "platform/host/guard/guard_message.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

using host::GuardMessage;
using host::GuardMessageBytes;
using host::GuardMessageKind;
using host::GuardMessageSender;

GuardMessage make(GuardMessageKind kind, std::uint32_t first = 0, std::int32_t x = 0,
                  std::int32_t y = 0) {
  // Kind decides which field takes `first`: kWindow puts it in `window`, every other kind in
  // `serial`. The unused field keeps its default, which matters because the decoder refuses a
  // serial on a message that may not carry one.
  GuardMessage message;
  message.kind = kind;
  if (kind == GuardMessageKind::kWindow) {
    message.window = first;
  } else {
    message.serial = first;
  }
  message.x = x;
  message.y = y;
  return message;
}

GuardMessage keyText() {
  GuardMessage message;
  message.kind = GuardMessageKind::kInput;
  message.event.type = host::EventType::kText;
  // The text is one character of two UTF-8 bytes, both above 0x7F, so a text path that takes only
  // ASCII would show up here.
  std::strcpy(message.event.text, "\xc3\xa9");
  message.event.shiftDown = true;
  return message;
}

TEST(GuardMessage, EveryKindRoundTrips) {
  struct Case {
    GuardMessage message;
    GuardMessageSender sender;
  };
  GuardMessage button;
  button.kind = GuardMessageKind::kInput;
  button.event.type = host::EventType::kButtonDown;
  button.event.button = host::MouseButton::kMiddle;
  // The negative x makes sure the event's coordinates keep their sign on the wire.
  button.event.x = -5;
  button.event.y = 767;
  GuardMessage key;
  key.kind = GuardMessageKind::kInput;
  key.event.type = host::EventType::kKeyDown;
  key.event.virtualKey = 0x0D;
  // Alt and ctrl are set here and shift in keyText, so the three flags are each seen both set and
  // clear, and two of them are seen together.
  key.event.altDown = key.event.ctrlDown = true;
  const Case cases[] = {
      {keyText(), GuardMessageSender::kGuard},
      {button, GuardMessageSender::kGuard},
      {key, GuardMessageSender::kGuard},
      {make(GuardMessageKind::kHeartbeat, 0xFFFFFFFF, 1023, 0),
       GuardMessageSender::kGuard},
      {make(GuardMessageKind::kWindow, 0x400001), GuardMessageSender::kGuard},
      {make(GuardMessageKind::kScreenSize, 0, 1920, 1080), GuardMessageSender::kGuard},
      {make(GuardMessageKind::kHeartbeatAnswer, 7), GuardMessageSender::kSaver},
      {make(GuardMessageKind::kWarpPointer, 0, 512, 384), GuardMessageSender::kSaver},
      {make(GuardMessageKind::kUnlocked), GuardMessageSender::kSaver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.message.kind));
    const GuardMessageBytes bytes = host::encodeGuardMessage(c.message);
    // Decoding takes the side the bytes are said to come from, so the same bytes can be a message
    // from one side and nothing from the other.
    const std::optional<GuardMessage> back = host::decodeGuardMessage(bytes, c.sender);
    // This has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->kind, c.message.kind);
    EXPECT_EQ(back->serial, c.message.serial);
    EXPECT_EQ(back->window, c.message.window);
    // An input message has its coordinates inside `event`, so the outer x and y are compared only
    // for the other kinds, which stop here because they carry no event.
    if (c.message.kind != GuardMessageKind::kInput) {
      EXPECT_EQ(back->x, c.message.x);
      EXPECT_EQ(back->y, c.message.y);
      continue;
    }
    EXPECT_EQ(back->event.type, c.message.event.type);
    EXPECT_EQ(back->event.x, c.message.event.x);
    EXPECT_EQ(back->event.y, c.message.event.y);
    EXPECT_EQ(back->event.virtualKey, c.message.event.virtualKey);
    EXPECT_EQ(back->event.button, c.message.event.button);
    EXPECT_EQ(back->event.altDown, c.message.event.altDown);
    EXPECT_EQ(back->event.shiftDown, c.message.event.shiftDown);
    EXPECT_EQ(back->event.ctrlDown, c.message.event.ctrlDown);
    EXPECT_STREQ(back->event.text, c.message.event.text);
    // The other side may not send it.
    EXPECT_FALSE(host::decodeGuardMessage(bytes, GuardMessageSender::kSaver).has_value());
  }
  // An unlock report is the saver's alone: a guard's "unlock" is no message at all.
  const GuardMessageBytes unlocked = host::encodeGuardMessage(make(GuardMessageKind::kUnlocked));
  EXPECT_FALSE(host::decodeGuardMessage(unlocked, GuardMessageSender::kGuard).has_value());
}

// Each case breaks one byte of a valid message.
TEST(GuardMessage, BrokenFormsAreRefused) {
  struct Case {
    const char* what;
    GuardMessage message;
    // Offset of the byte in the encoded message that is overwritten with `value`. As the cases
    // show, the kind sits at 0, the serial or window from 4, x from 8, the event's type, button
    // and modifiers at 16 to 18, the virtual key from 20 and the text from 24 to 31.
    std::size_t at;
    std::uint8_t value;
  };
  const GuardMessage window = make(GuardMessageKind::kWindow, 9);
  const GuardMessage size = make(GuardMessageKind::kScreenSize, 0, 800, 600);
  const GuardMessage warp = make(GuardMessageKind::kWarpPointer, 0, 5, 5);
  // The numbers are little-endian. The width 800 is 0x0320, so 0x80 at offset 9 turns it into
  // 0x8020, which is 32800. In the warp message offset 11 is the top byte of x, so 0x80 there sets
  // the sign bit. In keyText offset 31 is the last byte of the text field and has to stay zero.
  const Case cases[] = {
      {"no kind", keyText(), 0, 0},
      {"unknown kind", keyText(), 0, 99},
      {"reserved byte", keyText(), 2, 1},
      {"not an input event", keyText(), 16, std::uint8_t(host::EventType::kTerminate)},
      {"no such button", keyText(), 17, 3},
      {"unknown modifier", keyText(), 18, 8},
      {"virtual key past a byte", keyText(), 21, 1},
      {"text without its end", keyText(), 31, 'x'},
      {"serial on input", keyText(), 4, 1},
      {"no window", window, 4, 0},
      {"event bytes on a window", window, 24, 'a'},
      {"size past the layer's", size, 9, 0x80},
      {"negative warp", warp, 11, 0x80},
      {"unlock with a payload", make(GuardMessageKind::kUnlocked), 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuardMessageBytes bytes = host::encodeGuardMessage(c.message);
    // This relies on the order of the enum: kHeartbeatAnswer and the kinds after it are sent by
    // the saver, the ones before it by the guard. A new kind has to be placed on the right side of
    // that line.
    const GuardMessageSender sender = c.message.kind >= GuardMessageKind::kHeartbeatAnswer
                                          ? GuardMessageSender::kSaver
                                          : GuardMessageSender::kGuard;
    // The untouched bytes must decode first. Otherwise the refusal below could come from a wrong
    // sender or a bad message and not from the one changed byte.
    ASSERT_TRUE(host::decodeGuardMessage(bytes, sender).has_value());
    bytes[c.at] = c.value;
    EXPECT_FALSE(host::decodeGuardMessage(bytes, sender).has_value());
  }
  const GuardMessageBytes bytes = host::encodeGuardMessage(keyText());
  // One byte short of offset 31 being present: a message cut at its end is refused even though
  // every byte that is left is valid.
  EXPECT_FALSE(host::decodeGuardMessage(std::span(bytes).first(31), GuardMessageSender::kGuard));
}

// Over a real socket pair: a message arrives, a datagram of another length is refused, and
// the other end's close is seen as such.
TEST(GuardMessage, OverASocketPair) {
  // pair[0] plays the saver and pair[1] the guard, which is why the receiving calls name kSaver as
  // the sender.
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
  GuardMessage got;
  // The sockets are made without SOCK_NONBLOCK, so the receive call itself must not wait. If it
  // did, the test would hang here.
  EXPECT_EQ(host::receiveGuardMessage(pair[1], GuardMessageSender::kSaver, got),
            host::GuardReceive::kNothing);
  ASSERT_TRUE(host::sendGuardMessage(pair[0], make(GuardMessageKind::kHeartbeatAnswer, 42)));
  ASSERT_EQ(host::receiveGuardMessage(pair[1], GuardMessageSender::kSaver, got),
            host::GuardReceive::kMessage);
  EXPECT_EQ(got.serial, 42u);

  // A sequenced-packet socket keeps each send as one record, so the 8 extra bytes belong to the
  // same datagram. It has to be refused as a whole, not read as a message with a rest left over.
  const std::vector<std::uint8_t> longer(host::kGuardMessageSize + 8, 0);
  ASSERT_EQ(send(pair[0], longer.data(), longer.size(), 0), ssize_t(longer.size()));
  EXPECT_EQ(host::receiveGuardMessage(pair[1], GuardMessageSender::kSaver, got),
            host::GuardReceive::kRefused);

  close(pair[0]);
  EXPECT_EQ(host::receiveGuardMessage(pair[1], GuardMessageSender::kSaver, got),
            host::GuardReceive::kClosed);
  // Writing to a socket whose peer has closed raises SIGPIPE unless the sender suppresses it, and
  // that would end the test program. The call has to report false instead.
  EXPECT_FALSE(host::sendGuardMessage(pair[1], make(GuardMessageKind::kUnlocked)));
  close(pair[1]);
}

}  // namespace
