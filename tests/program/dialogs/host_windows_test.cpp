// The windows the layer tells a windowed host of while the configuration dialogs are up: one
// per dialog, at its place, with its title, its caption's draggable part and which one is
// active, none once the program ended; and a window the user dragged in the host moves.
#include <vector>

#include "common/dialog_ids.h"
#include "dialog_program.h"
#include "platform/user/non_client.h"
#include "platform/user/screen.h"
#include "platform/user/user.h"

namespace {

using screen_view::Control;
using screen_view::Enabled;
using user_input::Click;
using user_input::Press;
using HostWindows = DialogProgram;

RECT placeOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

// The caption's draggable part is exactly where the layer finds the caption.
void expectCaptionAgrees(HWND window, const RECT& caption) {
  ASSERT_LT(caption.left, caption.right);
  ASSERT_LT(caption.top, caption.bottom);
  const POINT inside[] = {{caption.left, caption.top},
                          {std::int16_t(caption.right - 1), std::int16_t(caption.bottom - 1)}};
  for (const POINT p : inside) EXPECT_EQ(user::hitTest(window, p), user::HitArea::kCaption);
  const POINT outside[] = {{std::int16_t(caption.left - 1), caption.top},
                           {caption.left, std::int16_t(caption.bottom)},
                           {std::int16_t(caption.right), caption.top}};
  for (const POINT p : outside) EXPECT_NE(user::hitTest(window, p), user::HitArea::kCaption);
}

TEST_F(HostWindows, EachDialogIsAWindowOfTheHostsWithItsPlaceTitleAndCaption) {
  writeIni("[ScreenSaver.KAVRIN]\nPWProtected=1\n");
  driver().then("configuration up", [] { return bool(ConfigurationUp()); }, [this] {
    const HWND dialog = ConfigurationUp();
    const std::vector<host::HostWindow>& windows = screen().windows();
    EXPECT_EQ(windows.size(), 1u);
    if (windows.size() == 1) {
      EXPECT_EQ(windows[0].id, dialog.value);
      EXPECT_EQ(windows[0].title, "ORVELLA TM ORIGINAL SCREEN SAVER");
      EXPECT_EQ(windows[0].rect, placeOf(dialog));
      EXPECT_TRUE(windows[0].active);
      expectCaptionAgrees(dialog, windows[0].caption);
    }
    return Click(Control(dialog, kIdSetPasswordButton));
  });
  driver().then("change password up", [] { return bool(ChangePasswordUp()); }, [this] {
    const HWND over = ChangePasswordUp();
    const std::vector<host::HostWindow>& windows = screen().windows();
    EXPECT_EQ(windows.size(), 2u);
    if (windows.size() == 2) {
      EXPECT_EQ(windows[0].id, screen_view::Owner(over).value);
      EXPECT_FALSE(windows[0].active);
      // Topmost last.
      EXPECT_EQ(windows[1].id, over.value);
      EXPECT_EQ(windows[1].title, "Change Password");
      EXPECT_EQ(windows[1].rect, placeOf(over));
      EXPECT_TRUE(windows[1].active);
      expectCaptionAgrees(over, windows[1].caption);
    }
    return Press(VK_ESCAPE);
  });
  driver().then("back to one", [] { return bool(ConfigurationUp()); }, [this] {
    EXPECT_EQ(screen().windows().size(), 1u);
    return Press(VK_ESCAPE);
  });
  EXPECT_EQ(runScript("/c"), 1);
  EXPECT_TRUE(screen().windows().empty());
  expectNothingLive(false);
}

TEST_F(HostWindows, ADialogDraggedInTheHostMovesWithItsPixels) {
  const COLORREF navy = RGB(0, 0, 128);
  RECT before{};
  driver().then("drag", [] { return bool(ConfigurationUp()); }, [&] {
    before = placeOf(ConfigurationUp());
    host::Event moved{.type = host::EventType::kWindowMoved, .x = before.left + 30,
                      .y = before.top + 20};
    moved.window = ConfigurationUp().value;
    return std::vector<host::Event>{moved};
  });
  driver().then("moved", [] { return bool(ConfigurationUp()); }, [&] {
    const HWND dialog = ConfigurationUp();
    const RECT after = placeOf(dialog);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    const std::vector<host::HostWindow>& windows = screen().windows();
    EXPECT_EQ(windows.size(), 1u);
    if (!windows.empty()) {
      EXPECT_EQ(windows[0].rect, after);
      expectCaptionAgrees(dialog, windows[0].caption);
      // The caption bar shows at the new place and no longer at the old one, once the screen
      // is presented (a step may run before the loop presents what the last event changed).
      user::presentScreen();
      const RECT& caption = windows[0].caption;
      const auto pixel = [this](int x, int y) {
        const std::uint32_t xrgb = screen().screen().row32(y)[x];
        return RGB(BYTE(xrgb >> 16), BYTE(xrgb >> 8), BYTE(xrgb));
      };
      EXPECT_EQ(pixel(caption.left + 2, caption.top + 2), navy);
      EXPECT_NE(pixel(caption.left + 2 - 30, caption.top + 2 - 20), navy);
    }
    // The controls answer at their new places.
    return Click(Control(dialog, IDCANCEL));
  });
  EXPECT_EQ(runScript("/c"), 1);
  expectNothingLive(false);
}

}  // namespace
