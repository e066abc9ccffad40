/*
 * Builds the small sheet as a bitmap resource in memory and opens a test window whose contents are
 * known pixel by pixel. OpenWindow works in a fixed order: the module with the sheet is registered
 * before the sheet is loaded, and the desktop is painted before the back buffer takes its copy.
 */
#include "render_fixture.h"

#include <cstring>

#include "platform/gdi/gdi.h"
#include "program_state.h"
#include "render/surfaces.h"

std::vector<BYTE> FixtureSheetDib() {
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = kFixtureSheetWidth;
  header.biHeight = kFixtureSheetHeight;
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  header.biSizeImage = kFixtureSheetWidth * kFixtureSheetHeight;
  header.biClrUsed = 256;
  // Header, 256 colours of 4 bytes, then pixels. Rows of 16 bytes are already a multiple of 4 and
  // need no padding.
  std::vector<BYTE> dib(sizeof header + 256 * 4 + header.biSizeImage);
  std::memcpy(dib.data(), &header, sizeof header);
  for (int i = 0; i < 256; ++i) {
    const COLORREF c = FixtureColor(i);
    BYTE* entry = dib.data() + 40 + 4 * i;
    // Palette entries are stored blue first; the fourth byte stays zero.
    entry[0] = GetBValue(c);
    entry[1] = GetGValue(c);
    entry[2] = GetRValue(c);
  }
  BYTE* pixels = dib.data() + 40 + 256 * 4;
  for (int y = 0; y < kFixtureSheetHeight; ++y) {
    for (int x = 0; x < kFixtureSheetWidth; ++x) {
      // Rows are stored bottom-up.
      pixels[(kFixtureSheetHeight - 1 - y) * kFixtureSheetWidth + x] = BYTE(FixtureSheetIndex(x, y));
    }
  }
  return dib;
}

void RenderFixture::SetUp() {
  ResetProgramState();
  gdiAtStart = gdi::liveObjects();
}

void RenderFixture::TearDown() {
  // A test that releases the DC itself sets windowDc to null, so it is not released twice.
  if (windowDc) ReleaseDC(window, windowDc);
  if (window) DestroyWindow(window);
  // The screen format outlasts the test, so a palette test must not leave it behind for the next.
  setScreenFormat(ScreenFormat::kTrueColor);
}

void RenderFixture::OpenWindow(int width, int height, bool loadSheet) {
  resources = {{RT_BITMAP, MAKEINTRESOURCE(111), sheet}};
  static ModuleDescription module;
  // Assigned separately, since an initialiser on the static would run once and keep the first
  // test's resources.
  module = ModuleDescription{"FIXTURE", "fixture", resources, {}, {}};
  gShell.appInstance = registerModule(module);

  window = CreateTestWindow(RECT{0, 0, std::int16_t(width), std::int16_t(height)});
  windowDc = GetDC(window);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixel(windowDc, x, y, DesktopColor(x, y));
  }
  CreateBackBuffer(window);
  if (loadSheet) LoadSpriteSheet(windowDc);
}

COLORREF RenderFixture::backBuffer(int x, int y) const { return GetPixel(gRender.backBufferDc, x, y); }

COLORREF RenderFixture::screen(int x, int y) const { return GetPixel(windowDc, x, y); }
