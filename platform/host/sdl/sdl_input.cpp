// SDL's key codes go through their own table; buttons are numbered as X numbers them; the
// vertical wheel comes in notches. Text events are split at their UTF-8 lead bytes.
#include "platform/host/sdl/sdl_input.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#include "platform/host/button_numbers.h"
#include "platform/host/sdl/sdl_keycode_vk.h"
#include "platform/host/x11/x11_plain_text.h"

namespace host {

// Turns single SDL events into the layer's events, along two separate paths: one for keys,
// buttons, movement and the vertical wheel, the other for typed text. The first yields at most one
// event and writes the window's id only when it yields one, so a caller must test the result
// before using the id. The second appends to a queue, since one SDL text event can hold several
// characters. Neither path keeps state between calls.
std::optional<Event> keyOrPointerEvent(const SDL_Event& event, Uint32* windowId) {
  Event out;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = event.type == SDL_KEYDOWN ? EventType::kKeyDown : EventType::kKeyUp;
      out.virtualKey = virtualKeyFromSdlKeycode(event.key.keysym.sym);
      // The key itself is tested beside the modifier state, so pressing or releasing Alt counts as
      // Alt being down whatever the state says at that moment.
      out.altDown = (event.key.keysym.mod & KMOD_ALT) != 0 || event.key.keysym.sym == SDLK_LALT ||
                    event.key.keysym.sym == SDLK_RALT;
      out.shiftDown = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      out.ctrlDown = (event.key.keysym.mod & KMOD_CTRL) != 0;
      *windowId = event.key.windowID;
      return out;
    case SDL_MOUSEMOTION:
      out.type = EventType::kMouseMove;
      out.x = event.motion.x;
      out.y = event.motion.y;
      *windowId = event.motion.windowID;
      return out;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::optional<MouseButton> button = buttonOfNumber(event.button.button);
      if (!button) return std::nullopt;
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? EventType::kButtonDown : EventType::kButtonUp;
      out.button = *button;
      out.x = event.button.x;
      out.y = event.button.y;
      *windowId = event.button.windowID;
      return out;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.y == 0) return std::nullopt;
      out.type = EventType::kWheel;
      out.wheelSteps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                         : event.wheel.y;
      out.x = event.wheel.mouseX;
      out.y = event.wheel.mouseY;
      *windowId = event.wheel.windowID;
      return out;
    default:
      return std::nullopt;
  }
}

// Relies on SDL numbering the eight modifier keys consecutively, from left Ctrl to the right logo
// key; Caps Lock and Num Lock lie outside that range.
bool isModifierKey(SDL_Keycode key) { return key >= SDLK_LCTRL && key <= SDLK_RGUI; }

void typedText(const SDL_Event& event, bool inputMethodOn, std::deque<Event>& out) {
  if (event.type == SDL_SYSWMEVENT) {
    const SDL_SysWMmsg& message = *event.syswm.msg;
    // System messages carry X events of many kinds, so the subsystem is checked before the X11
    // member is read. With the input method on, text comes from SDL_TEXTINPUT and taking it here
    // too would double it.
    if (!inputMethodOn && message.subsystem == SDL_SYSWM_X11 &&
        message.msg.x11.event.type == KeyPress) {
      plainTextFromKeyPress(message.msg.x11.event.xkey, out);
    }
    return;
  }
  if (event.type != SDL_TEXTINPUT) return;
  const char* text = event.text.text;
  // A character is one byte plus the continuation bytes (10xxxxxx) after it: "aé" is 61 C3 A9 and
  // gives lengths 1 and 2. The length starts at 1, so even a stray continuation byte moves the
  // loop on.
  for (std::size_t i = 0; text[i] != '\0';) {
    std::size_t length = 1;
    while (text[i + length] != '\0' && (text[i + length] & 0xC0) == 0x80) ++length;
    Event typed;
    typed.type = EventType::kText;
    std::memcpy(typed.text, text + i, std::min(length, sizeof typed.text - 1));
    out.push_back(typed);
    i += length;
  }
}

}  // namespace host
