// A sample dialog with the platform's controls and a message box with an icon and wrapped
// text, drawn on the headless host and written as PNGs for a person to look at:
// dialog_sample.png and message_box.png in $KAVRIN_SCREENSHOT_DIR, or beside this program.
#include <cstdlib>
#include <filesystem>

#include "tests/unit/user/dialog_fixture.h"
#include "tools/record/png_writer.h"

namespace {

namespace fs = std::filesystem;
using user::DialogClass;
using user::DialogTemplateBuilder;

// Captures two modal windows from inside their own message loops and checks the pictures by
// counting pixels of known colours. A 100 ms timer calls takeShot, which copies the host's screen
// into the static shot and posts IDOK to the active window, so the modal call returns without
// scripted keys. The test then encodes shot as a PNG and examines it. Because shot is shared by
// both pictures, it has to be emptied between them.
fs::path screenshotPath(const char* name) {
  const char* folder = std::getenv("KAVRIN_SCREENSHOT_DIR");
  return fs::path(folder != nullptr ? folder : fs::read_symlink("/proc/self/exe").parent_path()) /
         name;
}

// The mask drops the unused top byte of an XRGB pixel, so colours compare as plain 0xRRGGBB
// values.
std::uint32_t at(const Surface& s, int x, int y) { return s.row32(y)[x] & 0xFFFFFF; }

class DialogScreenshot : public DialogTest {
 protected:
  static inline std::optional<Surface> shot;
  // Static because it serves as a timer callback, which carries no object pointer. It therefore
  // reaches the fixture through shot and hostScreen.
  static void takeShot(HWND, UINT, UINT, DWORD) {
    MSG m;
    PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);  // presents what was drawn
    shot.emplace(hostScreen->width(), hostScreen->height(), PixelFormat::kXrgb32);
    for (int y = 0; y < shot->height(); ++y) {
      for (int x = 0; x < shot->width(); ++x) shot->row32(y)[x] = hostScreen->row32(y)[x];
    }
    // Posted, not sent, so the callback returns first and the modal loop then handles the command.
    // Aiming at the active window lets the same callback close either the dialog or the message
    // box.
    PostMessage(GetActiveWindow(), WM_COMMAND, IDOK, 0);
  }
  static inline const Surface* hostScreen = nullptr;

  void SetUp() override {
    // The host is replaced before the base SetUp runs and before hostScreen is taken, so that
    // pointer refers to the new 400 by 300 screen.
    host = host::HeadlessHost(400, 300);
    DialogTest::SetUp();
    hostScreen = &host.screen();
    shot.reset();
  }
};

TEST_F(DialogScreenshot, OfASampleDialogAndAMessageBox) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  LPCSTR name = add(
      DialogTemplateBuilder(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20,
                            20, 190, 100, "Sample Dialog")
          .font(8, "MS Sans Serif")
          .control(DialogClass::kButton, 1002, "WAVE(On/Off)",
                   kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 5, 7, 67, 13)
          .control(DialogClass::kButton, IDOK, "OK", kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,
                   90, 5, 45, 16)
          .control(DialogClass::kButton, IDCANCEL, "Cancel", kChild | WS_TABSTOP, 140, 5, 45, 16)
          .control(DialogClass::kButton, 0xFFFF, "Password Options", kChild | BS_GROUPBOX, 5, 25,
                   179, 30)
          .control(DialogClass::kButton, 109, "&Set Password...", kChild | WS_TABSTOP, 115, 34, 66,
                   16)
          .control(DialogClass::kButton, 108, "&Password Protected",
                   kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 9, 38, 78, 10)
          .control(DialogClass::kStatic, 0xFFFF,
                   "A static text long enough to wrap onto a second line in its box.",
                   kChild | SS_LEFT | WS_GROUP, 5, 62, 180, 30));
  HINSTANCE instance = module();
  handle = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
    if (message == WM_INITDIALOG) {
      CheckDlgButton(dialog, 1002, 1);
      // The timer starts here but fires from the modal loop, after the dialog has been shown, so
      // the copy contains it.
      SetTimer(dialog, 1, 100, takeShot);
      return TRUE;
    }
    if (message == WM_COMMAND && wParam == IDOK) EndDialog(dialog, IDOK);
    return FALSE;
  };
  ASSERT_EQ(DialogBox(instance, name, nullptr, dialogProc), IDOK);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(record::writeFile(screenshotPath("dialog_sample.png"), record::encodePng(*shot)));
  // The caption bar is navy and the face grey.
  int navy = 0, face = 0;
  // Each comparison adds 0 or 1, so the sums count exact colour matches among the 400 * 300 =
  // 120000 pixels.
  for (int y = 0; y < shot->height(); ++y) {
    for (int x = 0; x < shot->width(); ++x) {
      navy += at(*shot, x, y) == 0x000080;
      face += at(*shot, x, y) == 0xC0C0C0;
    }
  }
  EXPECT_GT(navy, 1000);
  EXPECT_GT(face, 10000);

  // Without this, the ASSERT_TRUE(shot) after the message box could pass on the first picture.
  shot.reset();
  HWND behind = create(RECT{0, 0, 10, 10});
  // MessageBox offers no handler in which to start a timer, so a separate window owns it. Passing
  // nullptr as the owner leaves that window out of the modal relationship, and the message box's
  // loop dispatches its timer.
  SetTimer(behind, 1, 100, takeShot);
  EXPECT_EQ(MessageBox(nullptr,
                       "The values for New Password and Retype New Password do not match.\n\n"
                       "Try again.",
                       "Change Password", MB_OK | MB_ICONHAND),
            IDOK);
  ASSERT_TRUE(shot);
  ASSERT_TRUE(record::writeFile(screenshotPath("message_box.png"), record::encodePng(*shot)));
  int red = 0;
  for (int y = 0; y < shot->height(); ++y) {
    for (int x = 0; x < shot->width(); ++x) red += at(*shot, x, y) == 0xFF0000;
  }
  EXPECT_GT(red, 100);  // the stop icon
}

}  // namespace
