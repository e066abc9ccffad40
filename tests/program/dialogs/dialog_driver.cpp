/*
 * Plays a scripted user against the program from inside the host's wait for input. Tests queue
 * named steps; when the program waits with an empty message queue, the front step is asked whether
 * it is ready, and its act checks the screen and returns the events to send. Those go out one per
 * wait, and with none to send the wait passes to the forwarded host.
 */
#include "dialog_driver.h"

#include "platform/user/user.h"
#include "platform/user/user_state.h"

// Only the front step is ever asked, so one that never becomes ready holds back all those behind
// it.
void DialogDriver::then(std::string name, Ready ready, Act act) {
  steps_.push_back(Step{std::move(name), std::move(ready), std::move(act)});
}

std::optional<host::Event> DialogDriver::waitEvent(std::optional<DWORD> deadline) {
  if (onWait) onWait();
  // Input comes one event at a time, each once the layer has handled what the one before made
  // (the focus may have moved), and a step looks only once everything has settled, as a user
  // looks at the screen.
  const bool settled = user::state().queue.empty();
  // Keeps the input pending and returns no event, so the caller can work off its queue first.
  if (!pending_.empty() && !settled) return std::nullopt;
  while (pending_.empty() && settled && !steps_.empty() && steps_.front().ready()) {
    // Taken off the list before act runs, so a wait made from within act would meet the next step,
    // not this one again.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    for (const host::Event& event : step.act()) pending_.push_back(event);
  }
  if (pending_.empty()) return ForwardingHost::waitEvent(deadline);
  const host::Event event = pending_.front();
  pending_.pop_front();
  if (event.type == host::EventType::kMouseMove || event.type == host::EventType::kButtonDown ||
      event.type == host::EventType::kButtonUp) {
    // The cursor has to be at the event's position before the program handles it.
    moveCursor(event.x, event.y);
  }
  return event;
}

namespace user_input {

std::vector<host::Event> Press(WORD virtualKey, bool shift) {
  return {host::Event{.type = host::EventType::kKeyDown, .virtualKey = virtualKey,
                      .shiftDown = shift},
          host::Event{.type = host::EventType::kKeyUp, .virtualKey = virtualKey,
                      .shiftDown = shift}};
}

std::vector<host::Event> Type(std::string_view text) {
  std::vector<host::Event> events;
  for (char c : text) {
    host::Event event{.type = host::EventType::kText};
    event.text[0] = c;
    events.push_back(event);
  }
  return events;
}

// Aims at the centre as it is when the list is built: edges 10 and 51 give x = 30. The window must
// already exist then, and must not move before the events arrive.
std::vector<host::Event> Click(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int x = (rect.left + rect.right) / 2;
  const int y = (rect.top + rect.bottom) / 2;
  return {host::Event{.type = host::EventType::kMouseMove, .x = x, .y = y},
          host::Event{.type = host::EventType::kButtonDown, .button = host::MouseButton::kLeft,
                      .x = x, .y = y},
          host::Event{.type = host::EventType::kButtonUp, .button = host::MouseButton::kLeft,
                      .x = x, .y = y}};
}

}  // namespace user_input

namespace host {

// Being in host, it is found by argument-dependent lookup through host::Event, so tests can chain
// input without a using declaration.
std::vector<Event> operator+(std::vector<Event> first, const std::vector<Event>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace host
