// The headless host's timeline, clock, screen and sound record. Everything happens at once in
// virtual time: waiting for an event jumps the clock to the event or to the deadline.
#include "platform/host/headless/headless_host.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// Wrap-safe "a is not later than b" for clock values less than 2^31 apart.
bool notLater(DWORD a, DWORD b) { return std::int32_t(b - a) >= 0; }

}  // namespace

// Sizes are clamped, not refused: a width of 0 or less gives a screen one pixel wide.
HeadlessHost::HeadlessHost(int width, int height)
    : screen_(std::clamp(width, 1, Surface::kMaxSide), std::clamp(height, 1, Surface::kMaxSide),
              PixelFormat::kXrgb32) {}

void HeadlessHost::setDesktop(const Surface& picture) {
  // A picture of another size or format is dropped silently, and a desktop set earlier stays.
  if (picture.width() == screen_.width() && picture.height() == screen_.height() &&
      picture.format() == PixelFormat::kXrgb32) {
    desktop_ = picture;
  }
}

void HeadlessHost::schedule(DWORD time, const Event& event) {
  // Finds the first event strictly later than the new one. With 100, 200 and 300 queued, another
  // 200 goes in before 300, behind its equal.
  auto later = std::find_if(timeline_.begin(), timeline_.end(),
                            [&](const TimedEvent& queued) { return !notLater(queued.time, time); });
  timeline_.insert(later, TimedEvent{time, event});
}

bool HeadlessHost::anotherCopyCovers(std::string_view program) {
  // Kept whatever the answer, because coveringName reports it while this host is covered.
  askedName_ = program;
  // Without the empty check, a run asking under an empty name would match the default of no copy.
  return !coveringCopy_.empty() && coveringCopy_ == program;
}

bool HeadlessHost::desktopPicture(Surface& picture) {
  if (!desktop_ || picture.width() != desktop_->width() ||
      picture.height() != desktop_->height() || picture.format() != desktop_->format()) {
    return false;
  }
  picture = *desktop_;
  return true;
}

void HeadlessHost::arrangeWindows(std::span<const HostWindow> windows) {
  windows_.assign(windows.begin(), windows.end());
  ++arrangements_;
}

void HeadlessHost::present(const Surface& screen, std::span<const RECT> rectangles) {
  // Counted and recorded before the size check, so a mismatched surface still shows up in both
  // while the pixels stay as they were.
  ++presents_;
  lastPresented_.assign(rectangles.begin(), rectangles.end());
  if (screen.width() != screen_.width() || screen.height() != screen_.height() ||
      screen.format() != screen_.format()) {
    return;
  }
  for (const RECT& r : rectangles) {
    const int left = std::max<int>(r.left, 0);
    const int right = std::min<int>(r.right, screen_.width());
    // Also protects the copy below: a negative width would turn into a huge size_t.
    if (left >= right) continue;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, screen_.height()); ++y) {
      std::memcpy(screen_.row32(y) + left, screen.row32(y) + left,
                  std::size_t(right - left) * sizeof(std::uint32_t));
    }
  }
}

void HeadlessHost::sleepUntil(DWORD when) {
  // The hook may itself change the clock, as the comparison below reads it afterwards.
  if (onSleep) onSleep(*this);
  if (!notLater(when, clock_)) clock_ = when;
}

std::optional<Event> HeadlessHost::waitEvent(std::optional<DWORD> deadline) {
  // An event exactly at the deadline is still delivered; a later one stays queued and the wait
  // times out.
  if (!timeline_.empty() && (!deadline || notLater(timeline_.front().time, *deadline))) {
    TimedEvent next = timeline_.front();
    timeline_.pop_front();
    // An event whose time has already passed is delivered late, without turning the clock back.
    if (!notLater(next.time, clock_)) clock_ = next.time;
    if (next.event.type == EventType::kMouseMove || next.event.type == EventType::kButtonDown ||
        next.event.type == EventType::kButtonUp) {
      moveCursor(next.event.x, next.event.y);
    }
    return next.event;
  }
  if (!deadline) return Event{.type = EventType::kTerminate};
  if (!notLater(*deadline, clock_)) clock_ = *deadline;
  return std::nullopt;
}

void HeadlessHost::moveCursor(int x, int y) {
  cursor_ = POINT{std::int16_t(std::clamp(x, 0, screen_.width() - 1)),
                  std::int16_t(std::clamp(y, 0, screen_.height() - 1))};
}

void HeadlessHost::playSound(const PcmFormat& format, std::span<const BYTE> samples) {
  // A sound that has already run out gets no kStopped record here; only one cut short does.
  if (soundPlaying()) stopSound();
  sounds_.push_back(SoundRecord{SoundRecord::Kind::kStarted, clock_, format,
                                std::vector<BYTE>(samples.begin(), samples.end())});
  // At least 1, so an all-zero format cannot divide by zero below. Mono 16-bit at 22050 gives
  // 44100 bytes a second, so 88200 bytes last 2000 ms.
  const int bytesPerSecond =
      std::max(1, format.channels * format.samplesPerSecond * format.bitsPerSample / 8);
  soundEnds_ = clock_ + DWORD(std::uint64_t(samples.size()) * 1000 / std::uint64_t(bytesPerSecond));
  soundOn_ = true;
}

void HeadlessHost::stopSound() {
  sounds_.push_back(SoundRecord{SoundRecord::Kind::kStopped, clock_, {}, {}});
  soundOn_ = false;
}

bool HeadlessHost::soundPlaying() {
  // The end is noticed only when someone asks: nothing else clears the flag as the clock passes
  // soundEnds_.
  if (soundOn_ && notLater(soundEnds_, clock_)) soundOn_ = false;
  return soundOn_;
}

}  // namespace host
