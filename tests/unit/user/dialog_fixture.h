// Dialogs on the headless host: a module whose RT_DIALOG resources a test writes with the
// template builder, a probe control class whose WM_GETDLGCODE answer and text each test
// chooses and which records what it receives, and helpers to script keys.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel/module.h"
#include "platform/user/dialog_template_builder.h"
#include "tests/unit/user/user_fixture.h"

class DialogTest : public UserTest {
 protected:
  static constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  // Probes' answers to WM_GETDLGCODE, by control id.
  static inline std::map<WORD, LRESULT> dialogCodes;
  // The probe that clicks itself on Space, as a push button does.
  static constexpr LRESULT kPushButton = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;

  // The dialog procedure of a test: every message logged, then `handle` decides; without it
  // every message is left to the dialog manager.
  static inline std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> handle;
  static BOOL dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    log.push_back(Received{dialog, message, wParam, lParam});
    return handle ? handle(dialog, message, wParam, lParam) : FALSE;
  }
  // Ends the dialog with the id of any command.
  static BOOL endOnCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    EndDialog(dialog, wParam);
    return TRUE;
  }

  // The ids of the probes that got the focus, in order.
  static inline std::vector<int> focusIds;

  static LRESULT probe(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    log.push_back(Received{window, message, wParam, lParam});
    switch (message) {
      case WM_SETFOCUS:
        focusIds.push_back(GetDlgCtrlID(window));
        return 0;
      case WM_GETDLGCODE: {
        auto it = dialogCodes.find(WORD(GetDlgCtrlID(window)));
        return it != dialogCodes.end() ? it->second : 0;
      }
      case WM_KEYUP:
        if (wParam == VK_SPACE && (SendMessage(window, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0) {
          SendMessage(GetParent(window), WM_COMMAND, WORD(GetDlgCtrlID(window)),
                      MAKELPARAM(window.value, BN_CLICKED));
        }
        return 0;
      default:
        return DefWindowProc(window, message, wParam, lParam);
    }
  }

  void SetUp() override {
    UserTest::SetUp();
    dialogCodes.clear();
    focusIds.clear();
    templates.clear();
    handle = nullptr;
    WNDCLASS probeClass;
    probeClass.lpfnWndProc = probe;
    probeClass.lpszClassName = "Probe";
    ASSERT_TRUE(RegisterClass(&probeClass));
  }

  void TearDown() override {
    handle = nullptr;
    UserTest::TearDown();
  }

  // Registers a module holding the templates given so far, dialog i as resource 1000 + i.
  HINSTANCE module() {
    resources.clear();
    for (std::size_t i = 0; i < templates.size(); ++i) {
      resources.push_back(
          ResourceEntry{RT_DIALOG, MAKEINTRESOURCE(WORD(1000 + i)), templates[i]});
    }
    description = ModuleDescription{"DIALOGS", "dialog tests", resources, {}, {}};
    return registerModule(description);
  }

  LPCSTR add(const user::DialogTemplateBuilder& builder) {
    templates.push_back(builder.bytes());
    return MAKEINTRESOURCE(WORD(1000 + templates.size() - 1));
  }

  static host::Event key(WORD virtualKey, bool down = true, bool shift = false,
                         bool alt = false) {
    host::Event e;
    e.type = down ? host::EventType::kKeyDown : host::EventType::kKeyUp;
    e.virtualKey = virtualKey;
    e.shiftDown = shift;
    e.altDown = alt;
    return e;
  }
  // A key pressed and released at `time`.
  void press(DWORD time, WORD virtualKey, bool shift = false, bool alt = false) {
    host.schedule(time, key(virtualKey, true, shift, alt));
    host.schedule(time, key(virtualKey, false, shift, alt));
  }
  void type(DWORD time, const char* utf8) {
    host::Event e;
    e.type = host::EventType::kText;
    std::snprintf(e.text, sizeof e.text, "%s", utf8);
    host.schedule(time, e);
  }

  std::vector<std::vector<BYTE>> templates;
  std::vector<ResourceEntry> resources;
  ModuleDescription description;
};
