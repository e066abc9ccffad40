// A host that hands every call on to another host: the base of the tests' and benchmarks'
// hosts that watch or script one part (the waits, the sound, the clock) and leave the rest to
// the host underneath. It overrides every call, so a call the host interface gains reaches the
// inner host here once instead of in each watcher.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/host/host.h"

class ForwardingHost : public host::Host {
 public:
  explicit ForwardingHost(host::Host& inner) : inner_(inner) {}

  int screenWidth() override { return inner_.screenWidth(); }
  int screenHeight() override { return inner_.screenHeight(); }
  int logicalDpi() override { return inner_.logicalDpi(); }
  bool desktopPicture(Surface& picture) override { return inner_.desktopPicture(picture); }
  void present(const Surface& screen, std::span<const RECT> rectangles) override {
    inner_.present(screen, rectangles);
  }
  void setCovered(bool covered) override { inner_.setCovered(covered); }
  void arrangeWindows(std::span<const host::HostWindow> windows) override {
    inner_.arrangeWindows(windows);
  }
  DWORD milliseconds() override { return inner_.milliseconds(); }
  std::int64_t calendarSeconds() override { return inner_.calendarSeconds(); }
  void sleepUntil(DWORD when) override { inner_.sleepUntil(when); }
  std::optional<host::Event> waitEvent(std::optional<DWORD> deadline) override {
    return inner_.waitEvent(deadline);
  }
  POINT cursorPosition() override { return inner_.cursorPosition(); }
  void moveCursor(int x, int y) override { inner_.moveCursor(x, y); }
  void showCursor(bool visible) override { inner_.showCursor(visible); }
  void setTextInput(bool enabled) override { inner_.setTextInput(enabled); }
  void playSound(const host::PcmFormat& format, std::span<const BYTE> samples) override {
    inner_.playSound(format, samples);
  }
  void stopSound() override { inner_.stopSound(); }
  bool soundPlaying() override { return inner_.soundPlaying(); }
  host::RunEnd takeRunEnd() override { return inner_.takeRunEnd(); }

 private:
  host::Host& inner_;
};
