// The GDI's hot paths: SRCCOPY between 32-bit surfaces next to memcpy of the same rows, the
// steps of masked drawing, and a whole animated frame's worth of them at 1920 × 1080.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kCopyWidth = 192;
constexpr int kCopyHeight = 144;
constexpr int kSprite = 112;

// Two screen-sized true-colour surfaces behind window DCs.
struct Screens {
  Screens()
      : source(kScreenWidth, kScreenHeight, PixelFormat::kXrgb32),
        dest(kScreenWidth, kScreenHeight, PixelFormat::kXrgb32),
        sourceDc(createWindowDc(source)),
        destDc(createWindowDc(dest)) {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) source.row32(y)[x] = std::uint32_t(x * 7 + y * 13);
    }
  }
  ~Screens() {
    releaseWindowDc(sourceDc);
    releaseWindowDc(destDc);
  }
  Surface source;
  Surface dest;
  HDC sourceDc;
  HDC destDc;
};

void BM_SrcCopyBitBlt(benchmark::State& state) {
  Screens screens;
  for (auto _ : state) {
    BitBlt(screens.destDc, 300, 200, kCopyWidth, kCopyHeight, screens.sourceDc, 301, 203, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kCopyWidth * kCopyHeight * 4);
}
BENCHMARK(BM_SrcCopyBitBlt);

void BM_SrcCopyMemcpy(benchmark::State& state) {
  Screens screens;
  for (auto _ : state) {
    for (int row = 0; row < kCopyHeight; ++row) {
      std::memcpy(screens.dest.row32(200 + row) + 300, screens.source.row32(203 + row) + 301,
                  kCopyWidth * 4);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kCopyWidth * kCopyHeight * 4);
}
BENCHMARK(BM_SrcCopyMemcpy);

// The renderer's surfaces: a back buffer and a sprite sheet in memory DCs.
struct Scene {
  Scene()
      : window(kScreenWidth, kScreenHeight, PixelFormat::kXrgb32),
        windowDc(createWindowDc(window)),
        backDc(CreateCompatibleDC(windowDc)),
        back(CreateCompatibleBitmap(windowDc, kScreenWidth, kScreenHeight)),
        oldBack(SelectObject(backDc, back)),
        sheetDc(CreateCompatibleDC(windowDc)),
        sheet(CreateCompatibleBitmap(windowDc, 2560, 256)),
        oldSheet(SelectObject(sheetDc, sheet)) {
    // A sprite of 112 × 112 with a black border around a coloured body.
    for (int y = 8; y < 104; ++y) {
      for (int x = 16; x < 96; ++x) SetPixel(sheetDc, 1728 + x, y, RGB(x, y, 200));
    }
  }
  ~Scene() {
    SelectObject(backDc, oldBack);
    DeleteObject(back);
    DeleteDC(backDc);
    SelectObject(sheetDc, oldSheet);
    DeleteObject(sheet);
    DeleteDC(sheetDc);
    releaseWindowDc(windowDc);
  }

  // One drawing (three blits) or erase (two), with its own mask DC and bitmap.
  void masked(int x, int y, bool draw) {
    HDC maskDc = CreateCompatibleDC(windowDc);
    HBITMAP mask = CreateBitmap(kSprite, kSprite, 1, 1, nullptr);
    HBITMAP oldMask = SelectObject(maskDc, mask);
    SetBkColor(sheetDc, RGB(0, 0, 0));
    BitBlt(maskDc, 0, 0, kSprite, kSprite, sheetDc, 1728, 0, SRCCOPY);
    BitBlt(backDc, x, y, kSprite, kSprite, maskDc, 0, 0, SRCAND);
    if (draw) BitBlt(backDc, x, y, kSprite, kSprite, sheetDc, 1728, 0, SRCINVERT);
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
  }

  Surface window;
  HDC windowDc;
  HDC backDc;
  HBITMAP back;
  HBITMAP oldBack;
  HDC sheetDc;
  HBITMAP sheet;
  HBITMAP oldSheet;
};

void BM_MaskFromColour(benchmark::State& state) {
  Scene scene;
  HDC maskDc = CreateCompatibleDC(scene.windowDc);
  HBITMAP mask = CreateBitmap(kSprite, kSprite, 1, 1, nullptr);
  HBITMAP old = SelectObject(maskDc, mask);
  for (auto _ : state) {
    BitBlt(maskDc, 0, 0, kSprite, kSprite, scene.sheetDc, 1728, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}
BENCHMARK(BM_MaskFromColour);

void BM_SrcAndWithMonoSource(benchmark::State& state) {
  Scene scene;
  HDC maskDc = CreateCompatibleDC(scene.windowDc);
  HBITMAP mask = CreateBitmap(kSprite, kSprite, 1, 1, nullptr);
  HBITMAP old = SelectObject(maskDc, mask);
  BitBlt(maskDc, 0, 0, kSprite, kSprite, scene.sheetDc, 1728, 0, SRCCOPY);
  for (auto _ : state) {
    BitBlt(scene.backDc, 400, 300, kSprite, kSprite, maskDc, 0, 0, SRCAND);
    benchmark::ClobberMemory();
  }
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}
BENCHMARK(BM_SrcAndWithMonoSource);

void BM_SrcInvert(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    BitBlt(scene.backDc, 400, 300, kSprite, kSprite, scene.sheetDc, 1728, 0, SRCINVERT);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SrcInvert);

// What one animated frame asks of the GDI: two erases, two drawings and the flush of the
// four rectangles to the window.
void BM_AnimatedFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.masked(500, 600, false);
    scene.masked(1200, 600, false);
    scene.masked(504, 600, true);
    scene.masked(1196, 600, true);
    for (int x : {500, 1200, 504, 1196}) {
      BitBlt(scene.windowDc, x, 600, kSprite, kSprite, scene.backDc, x, 600, SRCCOPY);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnimatedFrame);

}  // namespace

BENCHMARK_MAIN();
