// Shared helpers for the GDI tests: a fresh layer per test, surfaces that a test fills and
// reads directly behind a window DC, and memory DCs holding a bitmap as the program makes them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/live_objects.h"
#include "platform/pixels/surface.h"

// A surface owned by the test, drawn through a window DC.
class TestSurface {
 public:
  TestSurface(int width, int height, PixelFormat format, std::vector<std::uint32_t> pixels = {})
      : surface_(width, height, format), dc_(createWindowDc(surface_)) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      surface_.setPixel(int(i) % width, int(i) / width, pixels[i]);
    }
  }
  ~TestSurface() { releaseWindowDc(dc_); }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  HDC dc() const { return dc_; }
  Surface& surface() { return surface_; }
  // Device values, row by row.
  std::vector<std::uint32_t> pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < surface_.height(); ++y) {
      for (int x = 0; x < surface_.width(); ++x) out.push_back(surface_.pixel(x, y));
    }
    return out;
  }

 private:
  Surface surface_;
  HDC dc_;
};

// A memory DC with its own bitmap selected, released in the program's order.
class MemoryBitmap {
 public:
  MemoryBitmap(HDC model, HBITMAP bitmap)
      : dc_(CreateCompatibleDC(model)), bitmap_(bitmap), old_(SelectObject(dc_, bitmap_)) {}
  ~MemoryBitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HBITMAP old_;
};

// Every pixel of a DC's area as COLORREFs, row by row.
inline std::vector<COLORREF> ReadColors(HDC dc, int width, int height) {
  std::vector<COLORREF> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.push_back(GetPixel(dc, x, y));
  }
  return out;
}

// Names the screen format in test output.
inline void PrintTo(ScreenFormat format, std::ostream* out) {
  *out << (format == ScreenFormat::kTrueColor ? "true colour" : "palette");
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setScreenFormat(ScreenFormat::kTrueColor);
    gdi::reset();
  }
  void TearDown() override { setScreenFormat(ScreenFormat::kTrueColor); }
};
