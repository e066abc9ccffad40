// Reading Xft.dpi: the resource string goes through Xrm, as every Xlib client reads it, so that
// its comments, continued lines and spacing count as they do there; the value is read as a
// number without the locale (a dot is the decimal point whatever LC_NUMERIC says).
#include "platform/host/x11/x11_resources.h"

#include <X11/Xresource.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/host/host.h"

namespace host {
namespace {

// The resource value's bytes may end with the terminating null.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; }

// A resource value as a number of dots per inch: whole or with a fraction, spaces around it.
int dpiOfValue(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  double dpi = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
  if (error != std::errc() || rest != text.data() + text.size()) return kStandardDpi;
  // Out of range before rounding, so that huge and non-finite values never reach lround.
  if (!(dpi >= 0 && dpi <= kHighestDpi + 1)) return kStandardDpi;
  return acceptedDpi(int(std::lround(dpi)));
}

}  // namespace

int xftDpiOf(const char* resources) {
  if (resources == nullptr) return kStandardDpi;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return kStandardDpi;
  char* type = nullptr;
  XrmValue value{};
  int dpi = kStandardDpi;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    dpi = dpiOfValue(std::string_view(value.addr, value.size));
  }
  XrmDestroyDatabase(database);
  return dpi;
}

int xftDpi(Display* display) {
  return display != nullptr ? xftDpiOf(XResourceManagerString(display)) : kStandardDpi;
}

int displayXftDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return kStandardDpi;
  const int dpi = xftDpi(display);
  XCloseDisplay(display);
  return dpi;
}

}  // namespace host
