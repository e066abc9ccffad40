// The headless host: a memory screen, a desktop picture that the caller gives, a virtual clock
// and calendar time, a scripted timeline of input events, a record of every sound started and
// stopped, and another copy of the program covering its screen when a test plays one. Sleeping
// and waiting move the virtual clock forward at once, so a minute of saver runs in well under a
// second. It is a host, not a mock: the whole layer and program run on it unchanged.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/host.h"

namespace host {

struct SoundRecord {
  enum class Kind : std::uint8_t { kStarted, kStopped };
  Kind kind = Kind::kStarted;
  DWORD time = 0;
  PcmFormat format;
  std::vector<BYTE> samples;  // empty for kStopped
};

class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(int width = 640, int height = 480);

  // The desktop the layer snapshots (32-bit xRGB, screen-sized); none by default, and then the
  // layer draws a desktop of its own.
  void setDesktop(const Surface& picture);
  void setCalendarSeconds(std::int64_t seconds) { calendar_ = seconds; }
  void setClock(DWORD milliseconds) { clock_ = milliseconds; }
  // The logical resolution the host reports, as a desktop set to that many dots per inch would;
  // 96 by default. The layer takes it when it starts on the host.
  void setLogicalDpi(int dpi) { dpi_ = dpi; }
  // Plays another copy of the program named `program` that covers this host's screen (as one
  // on the same display would), so that a run asking under that name sees it; empty for none.
  void setCoveringCopy(std::string program) { coveringCopy_ = std::move(program); }
  // Adds an input event to the timeline at a clock value; events keep their order in time
  // (and the order of scheduling among equal times). A move updates the cursor when delivered.
  void schedule(DWORD time, const Event& event);
  // When the timeline is empty and the layer waits without a deadline, the host hands out
  // kTerminate, since nothing could ever wake it: a test never hangs.
  std::size_t pendingEvents() const { return timeline_.size(); }

  // What was presented, in screen pixels.
  const Surface& screen() const { return screen_; }
  std::size_t presentCount() const { return presents_; }
  const std::vector<RECT>& lastPresented() const { return lastPresented_; }
  bool covered() const { return covered_; }
  // The program name that other copies asking now would be told covers the screen: the one
  // this host's run asked under, while covered; empty otherwise.
  std::string coveringName() const { return covered_ ? askedName_ : std::string(); }
  // The top-level windows as the layer last arranged them, and how often it did.
  const std::vector<HostWindow>& windows() const { return windows_; }
  std::size_t arrangeCount() const { return arrangements_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool textInput() const { return textInput_; }
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  // Forgets the sounds recorded so far, for a long run that must not grow.
  void clearSounds() { sounds_.clear(); }

  // Called at the start of every sleepUntil, before the clock moves (a recorder's tap).
  std::function<void(HeadlessHost&)> onSleep;

  int screenWidth() override { return screen_.width(); }
  int screenHeight() override { return screen_.height(); }
  int logicalDpi() override { return dpi_; }
  bool desktopPicture(Surface& picture) override;
  void present(const Surface& screen, std::span<const RECT> rectangles) override;
  void setCovered(bool covered) override { covered_ = covered; }
  bool anotherCopyCovers(std::string_view program) override;
  void arrangeWindows(std::span<const HostWindow> windows) override;
  DWORD milliseconds() override { return clock_; }
  std::int64_t calendarSeconds() override { return calendar_ + std::int64_t(clock_ / 1000); }
  void sleepUntil(DWORD when) override;
  std::optional<Event> waitEvent(std::optional<DWORD> deadline) override;
  POINT cursorPosition() override { return cursor_; }
  void moveCursor(int x, int y) override;
  void showCursor(bool visible) override { cursorVisible_ = visible; }
  void setTextInput(bool enabled) override { textInput_ = enabled; }
  void playSound(const PcmFormat& format, std::span<const BYTE> samples) override;
  void stopSound() override;
  bool soundPlaying() override;

 private:
  struct TimedEvent {
    DWORD time;
    Event event;
  };

  Surface screen_;
  std::optional<Surface> desktop_;
  DWORD clock_ = 0;
  std::int64_t calendar_ = 0;
  int dpi_ = kStandardDpi;
  std::deque<TimedEvent> timeline_;
  POINT cursor_;
  bool covered_ = false;
  std::string coveringCopy_;
  std::string askedName_;
  bool cursorVisible_ = true;
  bool textInput_ = true;
  std::size_t presents_ = 0;
  std::vector<RECT> lastPresented_;
  std::vector<HostWindow> windows_;
  std::size_t arrangements_ = 0;
  std::vector<SoundRecord> sounds_;
  DWORD soundEnds_ = 0;
  bool soundOn_ = false;
};

}  // namespace host
