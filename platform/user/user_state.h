// USER's one state record: the window table and z-order, the classes, the queue, the timers,
// activation, focus and capture, the hook chain, the cursor, the registered messages, the
// input method, the desktop picture, the edits' texts, the open message boxes and the help
// program. Every USER file works on it; nothing outside USER sees it, and its reset is one
// assignment. Records are looked up by handle each time, never held across a call into the
// program (which may destroy them).
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle_table.h"
#include "platform/host/host.h"
#include "platform/pixels/surface.h"
#include "platform/user/controls/edit.h"
#include "platform/user/help_program.h"
#include "platform/user/key_state.h"
#include "platform/user/message_box.h"
#include "platform/user/system_menu.h"
#include "platform/user/user.h"

namespace user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HINSTANCE instance;
  HICON icon;
  HCURSOR cursor;
  HBRUSH background;
  int windowExtra = 0;
};

struct Window {
  std::string className;
  WNDPROC procedure = nullptr;
  HINSTANCE instance;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent;  // children only
  HWND owner;   // top-level windows only
  WORD id = 0;  // a child's control id (its "menu")
  std::vector<HWND> children;  // in creation order
  // Top-level windows in screen pixels; children in their parent's client pixels.
  RECT windowRect;
  RECT clientRect;  // in the same coordinates as windowRect
  std::string text;
  std::vector<BYTE> extra;
  // Top-level windows own their pixels; children draw into their top-level window's surface.
  std::optional<Surface> surface;
  std::vector<HDC> dcs;  // handed out by GetDC and BeginPaint, not yet released
  std::optional<RECT> invalid;  // the update region's bounds, in client pixels
  bool eraseNeeded = false;
  bool destroying = false;
};

struct Timer {
  HWND window;
  UINT id = 0;
  UINT period = 0;
  TIMERPROC procedure = nullptr;
  DWORD due = 0;
};

constexpr std::size_t kMaxTimers = 16;

// A message waiting in the queue. Keyboard input has no window until it is taken out: it goes
// to the window that has the focus then, as input waits in the platform's system queue, so
// keys typed ahead of a dialog reach the dialog once it is up. A typed character goes where
// the key that typed it went.
struct QueuedMessage {
  MSG msg;
  bool keyboardInput = false;
  // A key down's number, or for a typed character the number of the key down that typed it
  // (0 when it came with no key held).
  std::uint32_t keyPress = 0;
};

// The key downs of the keyboard input, numbered, so that a typed character follows its key.
struct KeyPresses {
  std::uint32_t queued = 0;  // key downs queued so far; the last one's number
  bool lastHeld = false;     // no key up has come yet for the key down queued last
  WORD lastKey = 0;
  std::uint32_t taken = 0;  // the key down taken out of the queue last, and where it went
  HWND takenTo;
};

// The platform's arrow, the cursor every program starts with.
inline const HCURSOR kArrowCursor{WORD(1)};

struct Icon {
  HINSTANCE instance;
  HRSRC resource;  // the icon group; null for the platform's stock icons
  WORD stockId = 0;
};

struct UserState {
  HandleTable<Window> windows;
  // Top-level windows from the bottom up; topmost ones always above the others.
  std::vector<HWND> zOrder;
  std::vector<WindowClass> classes;
  std::deque<QueuedMessage> queue;
  KeyPresses keyPresses;
  bool quitPosted = false;
  int quitCode = 0;
  DWORD messageTime = 0;
  std::vector<Timer> timers;
  HWND active;
  HWND focus;
  HWND capture;  // read through captureWindow(), which drops it when its window is gone
  HCURSOR cursor = kArrowCursor;
  int cursorShowCount = 0;
  std::vector<Icon> icons;
  std::vector<HOOKPROC> messageFilters;  // newest first
  std::vector<std::string> registeredMessages;
  bool imeEnabled = true;
  KeyState keyState;
  SystemMenus systemMenus;
  // Set when the host asked the program to end: every window has been destroyed.
  bool terminating = false;
  // What changed on the screen since it was last presented, and the composed screen, made
  // only when windows must be composed (a window over the whole screen is presented as it is).
  DamageSet screenDamage;
  std::optional<Surface> screen;
  bool covered = false;
  // The top-level windows as the host was last told of them (host_windows.cpp).
  std::vector<host::HostWindow> hostWindows;
  std::vector<std::string> hostWindowTexts;  // each one's text, from which its title was made
  bool hostWindowsCovered = false;
  // The host's picture of the desktop, or the layer's own once drawn (desktop.h); the host's
  // is let go while a window over the whole screen holds the screen, and read again after.
  std::optional<Surface> desktopPicture;
  bool desktopFromHost = false;
  // Each edit control's text and caret, by its window's handle (controls/edit.h).
  std::map<WORD, std::unique_ptr<controls::EditState>> edits;
  // The message boxes up now, innermost last: a box may open over another.
  std::vector<OpenMessageBox> messageBoxes;
  // Where WinHelp goes (help_program.h); the start-up installs it after each reset.
  HelpProgram helpProgram = nullptr;
};

UserState& state();
Window* find(HWND window);
void reset();

}  // namespace user
