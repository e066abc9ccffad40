// A headless host installed for each test, the layer reset around it, and a window class whose
// procedure records every message and lets a test answer some of them itself.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/startup/program.h"
#include "platform/user/live_objects.h"
#include "platform/user/user.h"

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class UserTest : public testing::Test {
 protected:
  static inline std::vector<Received> log;
  // Answers a message instead of DefWindowProc when it returns a value.
  static inline std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;

  static LRESULT recorder(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    log.push_back(Received{window, message, wParam, lParam});
    if (answer) {
      if (std::optional<LRESULT> result = answer(window, message, wParam, lParam)) return *result;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  void SetUp() override {
    platform::resetLayer();
    platform::startLayer(host);
    log.clear();
    answer = nullptr;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = recorder;
    windowClass.lpszClassName = "Recorder";
    ASSERT_TRUE(RegisterClass(&windowClass));
  }

  void TearDown() override {
    answer = nullptr;
    platform::resetLayer();
  }

  HWND create(RECT r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0,
              HWND parent = nullptr) {
    return CreateWindowEx(exStyle, "Recorder", "", style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, parent, nullptr, nullptr, nullptr);
  }

  std::vector<UINT> messagesTo(HWND window) const {
    std::vector<UINT> messages;
    for (const Received& r : log) {
      if (r.window == window) messages.push_back(r.message);
    }
    return messages;
  }

  bool received(HWND window, UINT message) const {
    for (const Received& r : log) {
      if (r.window == window && r.message == message) return true;
    }
    return false;
  }

  host::HeadlessHost host{64, 48};
};
