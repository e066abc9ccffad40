// The one interface between the layer and what it runs on: the screen's size and the desktop
// picture, presenting changed rectangles of the composed screen, input events with a timeout,
// the cursor, the clock, sleeping, one channel of sound, and whether another copy of the
// program covers the same screen. The layer owns all behaviour; a host only moves pixels,
// events, time and samples. The real program picks one of the display hosts at start from
// what the session offers; tests and tools run on the headless host.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/pixels/surface.h"
#include "platform/types.h"

namespace host {

enum class EventType : std::uint8_t {
  kKeyDown,         // virtualKey; altDown when Alt was held (the layer makes WM_SYSKEYDOWN)
  kKeyUp,           // virtualKey, altDown
  kText,            // text: one typed character in UTF-8 (for edits; the saver ignores it)
  kMouseMove,       // x, y: the pointer's new place in screen pixels
  kButtonDown,      // button, x, y
  kButtonUp,        // button, x, y
  kFocusLost,       // the host's window lost the keyboard focus (becomes deactivation)
  kFocusGained,
  kCloseRequested,  // a window manager's close request (becomes WM_SYSCOMMAND, SC_CLOSE)
  kExposed,         // the host lost what it showed: the layer presents the whole screen again
  kTerminate,       // SIGTERM, SIGINT or the display went away: the program tears down
  kWindowMoved,     // window, x, y: the user dragged that host window's top-left corner there
  kWindowPressed,   // window: a button went down on that host window where the host kept the
                    // press for itself (a drag by the caption); the layer activates it
  kWheel,           // wheelSteps: notches of the mouse wheel, positive away from the user
};

enum class MouseButton : std::uint8_t { kLeft, kRight, kMiddle };

// Why a run of the program on the host ended, as the host saw it.
enum class RunEnd : std::uint8_t {
  kFinished,       // the program ended (on its own, or at a kTerminate the host sent)
  kScreenResized,  // the host's screen changed size: run the program again at the new size
  kScreenGone,     // what the host showed the screen in went away
};

struct Event {
  EventType type = EventType::kExposed;
  WORD virtualKey = 0;
  bool altDown = false;
  bool shiftDown = false;
  bool ctrlDown = false;
  MouseButton button = MouseButton::kLeft;
  std::int32_t x = 0;
  std::int32_t y = 0;
  char text[8] = {};
  std::uint32_t window = 0;  // kWindowMoved, kWindowPressed: a HostWindow's id
  std::int32_t wheelSteps = 0;
};

// A visible top-level window of the layer's, as a host that shows each in a window of its own
// places it. Screen pixels.
struct HostWindow {
  std::uint32_t id = 0;
  RECT rect;
  std::string title;  // UTF-8
  RECT caption;       // where a press starts dragging the window; empty when it has none
  bool active = false;
  friend bool operator==(const HostWindow&, const HostWindow&) = default;
};

// The logical resolution of a screen that asks for none, and the range a host's answer must
// fall in to count: anything else is a broken setting, and the standard one is used.
constexpr int kStandardDpi = 96;
constexpr int kLowestDpi = 48;
constexpr int kHighestDpi = 480;
constexpr int acceptedDpi(int dpi) {
  return dpi >= kLowestDpi && dpi <= kHighestDpi ? dpi : kStandardDpi;
}

// PCM as a WAVE file's "fmt " chunk describes it.
struct PcmFormat {
  int channels = 1;
  int samplesPerSecond = 22050;
  int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed little-endian)
};

class Host {
 public:
  virtual ~Host() = default;

  // The screen in pixels; fixed for a run of the program.
  virtual int screenWidth() = 0;
  virtual int screenHeight() = 0;
  // The screen's logical resolution in dots per inch, as the desktop's settings give it: fonts
  // asked for in points, the stock fonts and the window frames follow it, bitmaps keep their
  // pixels. 96 when the host knows of none; values outside 48 to 480 count as 96.
  virtual int logicalDpi() { return kStandardDpi; }
  // Fills `picture` (screen-sized, 32-bit xRGB) with the desktop as it was when the host
  // started; false when the host has none, and the layer draws a desktop of its own.
  virtual bool desktopPicture(Surface& picture) = 0;

  // Shows the rectangles (screen coordinates, inside the screen) of the composed screen.
  virtual void present(const Surface& screen, std::span<const RECT> rectangles) = 0;
  // A screen-covering window of the layer's was shown (true) or went away (false): the host
  // covers every monitor, takes the input grabs and hides the cursor while it is up.
  virtual void setCovered(bool covered) = 0;
  // Copies of one program on one display: true when another copy of `program` covers this
  // host's screen now. Asking also names this host's program: from then on, while the host
  // covers the screen, other copies that ask under that name on the same display are told so.
  // A host that cannot ask its display answers false, so that every copy covers: a second
  // cover, never none.
  virtual bool anotherCopyCovers(std::string_view /*program*/) { return false; }
  // The visible top-level windows, bottom first, each time that set, a place or a title
  // changed. A host that shows the composed screen whole (and every host while covered) needs
  // none of it.
  virtual void arrangeWindows(std::span<const HostWindow> /*windows*/) {}

  // Milliseconds of a clock that never jumps; wraps after 2^32.
  virtual DWORD milliseconds() = 0;
  // Calendar time in seconds since 1970, for the program's random seed.
  virtual std::int64_t calendarSeconds() = 0;
  // Returns once milliseconds() has reached `when` (wrap-safe: `when` is at most 2^31 ahead).
  virtual void sleepUntil(DWORD when) = 0;

  // The next input event, waiting until `deadline` (a milliseconds() value) at most, or
  // without end when there is none; nothing when the deadline passed first.
  virtual std::optional<Event> waitEvent(std::optional<DWORD> deadline) = 0;

  virtual POINT cursorPosition() = 0;
  // Moves the pointer, clamped to the screen; no move event comes of it.
  virtual void moveCursor(int x, int y) = 0;
  virtual void showCursor(bool visible) = 0;
  // Typed-text input and the input method, switched as WINNLSEnableIME asks.
  virtual void setTextInput(bool enabled) = 0;

  // Plays the samples on the one channel, replacing whatever plays. The host copies them.
  virtual void playSound(const PcmFormat& format, std::span<const BYTE> samples) = 0;
  virtual void stopSound() = 0;
  virtual bool soundPlaying() = 0;

  // Once a run of the program has ended: why, as far as the host knows. A kScreenResized is
  // reported once, and the screen has its new size from then on.
  virtual RunEnd takeRunEnd() { return RunEnd::kFinished; }
};

// The host the layer runs on. The start-up installs one before anything else runs; until
// then, and after uninstall, the layer runs on a headless host of its own (a 640 × 480 memory
// screen), so a unit test needs none.
Host& current();
void install(Host* host);
// Uninstalls the host and gives the layer a fresh headless host of its own.
void reset();

}  // namespace host
