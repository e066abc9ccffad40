// The logical resolution: LOGPIXELS from the host (96 for a setting out of range, and again
// after a reset), a template's dialog twice as large at 192 dpi with its text rendered at the
// larger size rather than enlarged, and the frame and stock font that grow with it.
#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/user/non_client.h"
#include "platform/user/window_tree.h"
#include "tests/unit/user/dialog_fixture.h"

namespace {

using user::DialogClass;
using user::DialogTemplateBuilder;

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr char kLabel[] = "Password Protected";

// The label drawn black on white, as grey levels row by row.
struct Drawing {
  int width = 0;
  int height = 0;
  std::vector<int> grey;
  int at(int x, int y) const { return grey[std::size_t(y * width + x)]; }
};

class LogicalDpiTest : public DialogTest {
 protected:
  // The layer started again on a screen large enough for a doubled dialog, at `dpi`.
  void startAt(int dpi) {
    platform::resetLayer();
    screen.setLogicalDpi(dpi);
    platform::startLayer(screen);
  }

  static int deviceCaps(int index) {
    HDC dc = CreateCompatibleDC(nullptr);
    const int value = GetDeviceCaps(dc, index);
    DeleteDC(dc);
    return value;
  }

  static TEXTMETRIC metricsOf(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT previous = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return metrics;
  }

  static Drawing draw(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT previous = SelectObject(dc, font);
    const DWORD extent = GetTextExtent(dc, kLabel, int(sizeof kLabel - 1));
    Drawing d{LOWORD(extent), HIWORD(extent), {}};
    HBITMAP bitmap = CreateBitmap(d.width, d.height, 1, 32, nullptr);
    HBITMAP previousBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, std::int16_t(d.width), std::int16_t(d.height)};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 0, 0, kLabel, int(sizeof kLabel - 1));
    for (int y = 0; y < d.height; ++y) {
      for (int x = 0; x < d.width; ++x) d.grey.push_back(GetGValue(GetPixel(dc, x, y)));
    }
    SelectObject(dc, previousBitmap);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return d;
  }

  // What a template's dialog comes to at `dpi`, measured while it is up.
  struct Measured {
    RECT window{};
    RECT client{};
    RECT control{};  // the check box, in screen pixels
    TEXTMETRIC font{};
    Drawing label;
  };
  Measured dialogAt(int dpi) {
    startAt(dpi);
    templates.clear();
    // An outline face at both resolutions: at 96 dpi the platform's dialog faces are bitmap
    // strikes with metrics of their own (the base-unit test below).
    LPCSTR name = add(DialogTemplateBuilder(kModal, 10, 10, 200, 80, "Settings")
                          .font(8, "Arial")
                          .control(DialogClass::kButton, 10, kLabel,
                                   kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 8, 8, 90, 12)
                          .control(DialogClass::kButton, IDOK, "OK",
                                   kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 8, 50, 14));
    HINSTANCE instance = module();
    Measured m;
    handle = [&m](HWND dialog, UINT message, WPARAM, LPARAM) -> BOOL {
      if (message != WM_INITDIALOG) return FALSE;
      GetWindowRect(dialog, &m.window);
      GetClientRect(dialog, &m.client);
      GetWindowRect(GetDlgItem(dialog, 10), &m.control);
      const HFONT font(SendMessage(dialog, WM_GETFONT, 0, 0));
      m.font = metricsOf(font);
      m.label = draw(font);
      EndDialog(dialog, 1);
      return TRUE;
    };
    EXPECT_EQ(DialogBoxParam(instance, name, nullptr, dialogProc, 0), 1);
    return m;
  }

  // The pixels of 4 by 8 dialog units in a dialog of the template's face (or none: System).
  POINT baseUnitsAt(int dpi, const char* face) {
    startAt(dpi);
    templates.clear();
    DialogTemplateBuilder dialog(kModal, 10, 10, 100, 40, "Units");
    if (face) dialog.font(8, face);
    LPCSTR name = add(dialog);
    POINT units{};
    handle = [&units](HWND window, UINT message, WPARAM, LPARAM) -> BOOL {
      if (message != WM_INITDIALOG) return FALSE;
      RECT rect{0, 0, 4, 8};
      MapDialogRect(window, &rect);
      units = POINT{rect.right, rect.bottom};
      EndDialog(window, 1);
      return TRUE;
    };
    EXPECT_EQ(DialogBoxParam(module(), name, nullptr, dialogProc, 0), 1);
    return units;
  }

  host::HeadlessHost screen{1280, 960};
};

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

// Of the 2 × 2 blocks at one alignment that hold any ink, the share whose four pixels differ:
// none at all in a picture enlarged by pixel doubling at that alignment.
double unevenBlocks(const Drawing& d, int dx, int dy) {
  int inked = 0, uneven = 0;
  for (int y = dy; y + 1 < d.height; y += 2) {
    for (int x = dx; x + 1 < d.width; x += 2) {
      const int a = d.at(x, y), b = d.at(x + 1, y), c = d.at(x, y + 1), e = d.at(x + 1, y + 1);
      if (std::min({a, b, c, e}) == 255) continue;
      ++inked;
      uneven += !(a == b && b == c && c == e);
    }
  }
  return inked == 0 ? 0.0 : double(uneven) / inked;
}

TEST_F(LogicalDpiTest, DeviceCapsFollowTheHostsSettingAndTheResetGivesThe96Back) {
  struct Case {
    int setting;
    int reported;
  };
  const Case cases[] = {{96, 96},   {120, 120}, {144, 144}, {192, 192}, {48, 48}, {480, 480},
                        {47, 96},   {481, 96},  {0, 96},    {-192, 96}, {10000, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    startAt(c.setting);
    EXPECT_EQ(deviceCaps(LOGPIXELSX), c.reported);
    EXPECT_EQ(deviceCaps(LOGPIXELSY), c.reported);
    // The reset's host is a fresh headless one, which asks for nothing.
    platform::resetLayer();
    EXPECT_EQ(deviceCaps(LOGPIXELSY), 96);
  }
}

TEST_F(LogicalDpiTest, ATemplatesDialogIsTwiceAsLargeAt192WithItsTextRenderedLarger) {
  const Measured at96 = dialogAt(96);
  const Measured at192 = dialogAt(192);
  const auto ratio = [](int large, int small) { return double(large) / std::max(small, 1); };
  for (const auto& [what, large, small] :
       {std::tuple{"client width", width(at192.client), width(at96.client)},
        std::tuple{"client height", height(at192.client), height(at96.client)},
        std::tuple{"window width", width(at192.window), width(at96.window)},
        std::tuple{"window height", height(at192.window), height(at96.window)},
        std::tuple{"check box width", width(at192.control), width(at96.control)},
        std::tuple{"check box height", height(at192.control), height(at96.control)},
        std::tuple{"font height", int(at192.font.tmHeight), int(at96.font.tmHeight)},
        std::tuple{"label width", at192.label.width, at96.label.width}}) {
    SCOPED_TRACE(what);
    EXPECT_GE(ratio(large, small), 1.85);
    EXPECT_LE(ratio(large, small), 2.15);
  }
  // Drawn at the larger size, glyph edges fall between the pixels of any 2 × 2 grid; text
  // drawn at 96 dpi and enlarged would leave the blocks of one grid even.
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      SCOPED_TRACE(testing::Message() << "grid at " << dx << ", " << dy);
      EXPECT_GT(unevenBlocks(at192.label, dx, dy), 0.3);
    }
  }
}

// The platform's base units at 96 dpi: 6 by 13 for "MS Sans Serif" 8 (and "Helv"), 7 by 16
// for System; at 192 dpi the outline faces' units, doubled from theirs at 96 dpi.
TEST_F(LogicalDpiTest, DialogBaseUnitsAt96DpiAreThePlatformsAndTheOutlineFacesDoubleAt192) {
  struct Case {
    int dpi;
    const char* face;
    POINT units;
  };
  const Case cases[] = {
      {96, "MS Sans Serif", {6, 13}}, {96, "Helv", {6, 13}},     {96, nullptr, {7, 16}},
      {96, "Arial", {7, 14}},         {192, "MS Sans Serif", {14, 28}}, {192, "Arial", {14, 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << (c.face ? c.face : "System"));
    const POINT units = baseUnitsAt(c.dpi, c.face);
    EXPECT_EQ(units.x, c.units.x);
    EXPECT_EQ(units.y, c.units.y);
  }
}

TEST_F(LogicalDpiTest, TheFrameTheCaptionAndTheSystemFontGrowWithTheResolution) {
  struct Case {
    int dpi;
    int border;
    int dialogFrame;
    int caption;
    int systemFontHeight;
    int icon;
  };
  const Case cases[] = {
      {96, 1, 4, 18, 16, 32}, {144, 2, 6, 27, 24, 32}, {192, 2, 8, 36, 32, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    startAt(c.dpi);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), c.border);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), c.border);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), c.dialogFrame);
    EXPECT_EQ(GetSystemMetrics(SM_CYDLGFRAME), c.dialogFrame);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), c.caption);
    // Icons grow by whole pixels only.
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), c.icon);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
    EXPECT_EQ(metricsOf(HFONT(GetStockObject(SYSTEM_FONT))).tmHeight, c.systemFontHeight);

    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "Framed";
    ASSERT_TRUE(RegisterClass(&windowClass));
    HWND window = CreateWindowEx(WS_EX_DLGMODALFRAME, "Framed", "Title",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    const RECT client = user::clientRectOnScreen(window);
    EXPECT_EQ(client.left, c.dialogFrame);
    EXPECT_EQ(client.top, c.dialogFrame + c.caption);
    // The caption's bar ends where the line under it starts, its system-menu box as wide.
    const int barBottom = c.dialogFrame + c.caption - c.border;
    const int boxRight = c.dialogFrame + c.caption - c.border;
    EXPECT_EQ(user::hitTest(window, POINT{150, std::int16_t(barBottom - 1)}),
              user::HitArea::kCaption);
    EXPECT_EQ(user::hitTest(window, POINT{150, std::int16_t(barBottom)}), user::HitArea::kBorder);
    EXPECT_EQ(user::hitTest(window, POINT{std::int16_t(boxRight - 1), 20}),
              user::HitArea::kSystemMenu);
    EXPECT_EQ(user::hitTest(window, POINT{std::int16_t(boxRight), 20}), user::HitArea::kCaption);
    DestroyWindow(window);
  }
}

}  // namespace
