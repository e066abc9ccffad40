// The whole program run on the headless host from program-start state: the saver's module and
// entry routine as the start-up runs them, a control.ini of the test's own, a record of every
// frame (taken where the frame clock waits), and what the layer still held when the entry
// routine returned.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/actor.h"
#include "platform/gdi/live_objects.h"
#include "platform/host/headless/headless_host.h"
#include "platform/kernel/live_objects.h"
#include "platform/user/live_objects.h"

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

// A calendar time whose low 16 bits are the seed: the scene's seed while the clock is below
// one second when the actors are placed.
constexpr std::int64_t CalendarForSeed(std::uint16_t seed) { return 0x65000000 + seed; }

// The desktop the tests' host shows: no pixel of it is black.
std::uint32_t DesktopPixel(int x, int y);

// What the frame clock had done when it began to wait after a frame. Frames take no virtual
// time, so `time` is also the frame's start.
struct FrameRecord {
  DWORD time = 0;
  std::int16_t resourcesLoaded = 0;
  std::int16_t actorsPlaced = 0;
  std::array<Actor, 2> actors;
  std::size_t lockedResources = 0;
  bool textInput = true;
};

struct LiveObjects {
  gdi::LiveObjects gdi;
  kernel::LiveObjects kernel;
  user::LiveObjects user;
};

namespace events {
host::Event Key(WORD virtualKey, bool alt = false);
host::Event Move(int x, int y);
host::Event Button(host::MouseButton button, int x, int y);
host::Event Of(host::EventType type);
}  // namespace events

class SaverProgram : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void writeIni(const std::string& text);
  // Runs the program as the start-up does, on the test's host or on `on`; the exit code.
  int run(std::string_view arguments, host::Host* on = nullptr);
  // Runs body in place of the entry routine, with the program's module registered.
  int runInside(std::function<int(HINSTANCE instance, HINSTANCE previous)> body);

  // Keeps only each frame's time, for a host that the test made anew.
  void recordFrameTimesOnly();

  // After a run: nothing of GDI, KERNEL or USER was left alive, but the saver's class when
  // the saver window was made (a module's classes go when the module ends).
  void expectNothingLive(bool saverClassRegistered) const;

  host::HeadlessHost host{kScreenWidth, kScreenHeight};
  std::vector<FrameRecord> frames;
  LiveObjects liveAtExit;
  std::filesystem::path folder;

 private:
  friend INT CheckedEntry(HINSTANCE, HINSTANCE, LPSTR, int);
  std::function<int(HINSTANCE, HINSTANCE)> body_;
};

// Inside a run: the entry routine's first steps and the saver window, without the message
// loop, so a test can send the window messages itself. The window handle, or null.
HWND OpenSaverWindow(HINSTANCE instance);

// The window's client pixels as GetPixel reads them.
std::vector<COLORREF> WindowPixels(HWND window);
