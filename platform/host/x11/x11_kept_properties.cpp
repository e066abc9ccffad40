// A property is read whole (up to 1 MiB, more than any window of ours carries); putting one
// back causes one more notice, which finds it as kept and does nothing.
#include "platform/host/x11/x11_kept_properties.h"

#include <algorithm>

namespace host {
namespace {

// Takes a snapshot of a window's properties and later puts single ones back. take fills the list
// through read, and restore reads the current value the same way and compares it with the kept
// one, writing or deleting only on a difference. The limit is 262144 units of 4 bytes, which makes
// 1 MiB.
constexpr long kLongestRead = 1 << 18;  // in 32-bit units

// Xlib returns 32-bit items as longs, so where long has 8 bytes, 3 such items take 24 bytes, not
// 12.
std::size_t bytesOf(int format, unsigned long items) {
  const std::size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
  return unit * items;
}

}  // namespace

bool X11KeptProperties::read(Display* display, Window window, Atom name, Property& property) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, name, 0, kLongestRead, False, AnyPropertyType, &type,
                         &format, &items, &after, &data) != Success) {
    return false;
  }
  property.name = name;
  property.type = type;
  property.format = format;
  property.items = int(items);
  property.data.assign(data, data + (data != nullptr ? bytesOf(format, items) : 0));
  if (data != nullptr) XFree(data);
  // A missing property still answers Success, but with type None; an existing empty one has a type
  // and is kept.
  return type != None;
}

void X11KeptProperties::take(Display* display, Window window) {
  kept_.clear();
  int count = 0;
  Atom* names = XListProperties(display, window, &count);
  for (int i = 0; i < count; ++i) {
    Property property;
    if (read(display, window, names[i], property)) kept_.push_back(std::move(property));
  }
  if (names != nullptr) XFree(names);
}

void X11KeptProperties::restore(Display* display, Window window, Atom name) const {
  const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                 [name](const Property& property) { return property.name == name; });
  Property now;
  // A failed read counts as absent: a kept property is then written again, and an unkept one is
  // left alone.
  const bool present = read(display, window, name, now);
  if (kept == kept_.end()) {
    if (present) XDeleteProperty(display, window, name);
    return;
  }
  if (present && now.type == kept->type && now.format == kept->format &&
      now.data == kept->data) {
    return;
  }
  // The length is given in items, not bytes, so the kept count is passed rather than data.size().
  XChangeProperty(display, window, name, kept->type, kept->format, PropModeReplace,
                  kept->data.data(), kept->items);
}

}  // namespace host
