// The frame and caption the layer draws: navy while active and grey while not, the title in
// white, the black outline and grey dialog frame, the system-menu box; and the hit test a
// host drags windows by.
#include "platform/user/non_client.h"
#include "platform/user/user_state.h"
#include "tests/unit/user/dialog_fixture.h"

namespace {

class NonClientTest : public DialogTest {
 protected:
  std::uint32_t pixel(int x, int y) {
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // presents the screen
    return host.screen().row32(y)[x] & 0xFFFFFF;
  }
  int countOf(std::uint32_t color, int top, int bottom, int left, int right) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) n += pixel(x, y) == color;
    }
    return n;
  }
};

constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kDarkGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kFace = 0xC0C0C0;

TEST_F(NonClientTest, TheCaptionFollowsActivationAndTheTitle) {
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  HWND window = CreateWindowEx(WS_EX_DLGMODALFRAME, "Recorder", "Title", kStyle, 0, 0, 60, 44,
                               nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  ASSERT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(pixel(0, 0), kBlack);         // the outline
  EXPECT_EQ(pixel(2, 30), kFace);          // the dialog frame
  EXPECT_EQ(pixel(6, 6), kFace);           // the system-menu box...
  EXPECT_EQ(pixel(22, 5), kNavy);          // ...and the caption beside it
  EXPECT_EQ(pixel(30, 21), kBlack);        // the line under the caption
  const int whiteInCaption = countOf(kWhite, 4, 21, 23, 56);
  EXPECT_GT(whiteInCaption, 10);           // the title
  HWND other = create(RECT{40, 30, 64, 48});
  SetActiveWindow(other);
  EXPECT_EQ(pixel(22, 5), kDarkGrey);
  SetActiveWindow(window);
  EXPECT_EQ(pixel(22, 5), kNavy);
  SetWindowText(window, "");
  EXPECT_EQ(countOf(kWhite, 4, 21, 23, 56), 0);
}

TEST_F(NonClientTest, TheHitTestTellsCaptionSystemMenuBorderAndClient) {
  HWND window = CreateWindowEx(WS_EX_DLGMODALFRAME, "Recorder", "", WS_POPUP | WS_CAPTION |
                               WS_SYSMENU | WS_VISIBLE, 4, 2, 56, 44, nullptr, nullptr, nullptr,
                               nullptr);
  struct Case {
    POINT point;
    user::HitArea area;
  };
  const Case cases[] = {
      {{3, 10}, user::HitArea::kNowhere}, {{4, 10}, user::HitArea::kBorder},
      {{10, 10}, user::HitArea::kSystemMenu}, {{30, 10}, user::HitArea::kCaption},
      {{30, 30}, user::HitArea::kClient},  {{59, 45}, user::HitArea::kBorder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(user::hitTest(window, c.point), c.area);
  }
}

}  // namespace
