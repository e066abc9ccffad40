// A host that plays the user in front of the program's dialogs: it wraps the headless host and,
// each time the layer waits for input, runs the next scripted step once that step is ready,
// handing out the step's events before any of the timeline's. A step looks at the layer as the
// user looks at the screen (which window is active, where a control is) and answers with keys,
// typed text and clicks.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forwarding_host.h"
#include "platform/host/host.h"
#include "platform/types.h"

class DialogDriver final : public ForwardingHost {
 public:
  using Ready = std::function<bool()>;
  using Act = std::function<std::vector<host::Event>()>;

  explicit DialogDriver(host::Host& inner) : ForwardingHost(inner) {}

  // Adds a step; `name` says which one failed to run when a script stops early.
  void then(std::string name, Ready ready, Act act);
  std::size_t stepsLeft() const { return steps_.size(); }
  // The name of the first step that has not run, or empty.
  std::string nextStep() const { return steps_.empty() ? std::string() : steps_.front().name; }

  // Called at every wait for input, before the steps (a test's sampling tap).
  std::function<void()> onWait;

  std::optional<host::Event> waitEvent(std::optional<DWORD> deadline) override;

 private:
  struct Step {
    std::string name;
    Ready ready;
    Act act;
  };

  std::deque<Step> steps_;
  std::deque<host::Event> pending_;
};

// What a user does, as host events.
namespace user_input {
std::vector<host::Event> Press(WORD virtualKey, bool shift = false);
std::vector<host::Event> Type(std::string_view text);
// A left click at the centre of a window (a control or a dialog), in screen pixels.
std::vector<host::Event> Click(HWND window);
}  // namespace user_input

namespace host {
// One input after the other (found by argument lookup on the events' namespace).
std::vector<Event> operator+(std::vector<Event> first, const std::vector<Event>& second);
}  // namespace host
