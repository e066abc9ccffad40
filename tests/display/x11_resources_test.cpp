// Xft.dpi read from resource strings as the desktop's settings leave them: whole and fractional
// values rounded, the resource among others, and 96 for every string that names no usable
// resolution. No display is needed.
#include <gtest/gtest.h>

#include "platform/host/x11/x11_resources.h"

namespace {

struct ResourceCase {
  const char* resources;
  int dpi;
};

TEST(XftDpi, IsReadFromTheResourceString) {
  const ResourceCase cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xft.dpi: 192.0", 192},
      {"Xft.dpi: 144.5", 145},
      {"Xft.dpi:   120   \n", 120},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 48\n", 48},
      {"Xft.dpi: 480\n", 480},
      {"", 96},
      {"Xft.antialias:\t1\nXcursor.size:\t24\n", 96},  // no Xft.dpi
      {"! Xft.dpi: 192\n", 96},                        // a comment
      {"Xft.dpi: big\n", 96},
      {"Xft.dpi: 192dpi\n", 96},
      {"Xft.dpi:\n", 96},
      {"Xft.dpi: 10000\n", 96},
      {"Xft.dpi: 47\n", 96},
      {"Xft.dpi: 481\n", 96},
      {"Xft.dpi: -192\n", 96},
      {"Xft.dpi: nan\n", 96},
      {"Xft.dpi: inf\n", 96},
      {"Xft.dpi: 1e300\n", 96},
  };
  for (const ResourceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.resources << '"');
    EXPECT_EQ(host::xftDpiOf(c.resources), c.dpi);
  }
  EXPECT_EQ(host::xftDpiOf(nullptr), 96);
}

}  // namespace
