// Windows: creation with WM_NCCREATE and WM_CREATE, destruction with WM_DESTROY and
// WM_NCDESTROY (children and owned windows too), styles, z-order with topmost windows,
// visibility, enabling, moving, texts and the window words. Each top-level window has its own
// surface, which starts as the screen beneath it. Minimised and maximised states, window
// regions and menus are not here.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gdi/display.h"
#include "platform/kernel/strings.h"
#include "platform/user/activation.h"
#include "platform/user/screen.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace {

using user::find;
using user::state;
using user::Window;

// Coordinates are added as int and then held to the 16-bit range of a RECT: x = 32000 with width =
// 1000 gives 33000, stored as 32767, where a plain cast would wrap to -32536.
std::int16_t clamp16(int value) { return std::int16_t(std::clamp(value, -32768, 32767)); }

// A frame thicker than the rectangle gives an empty result, never an inverted one: a 10 pixel wide
// window at left 0 with 8 pixels on each side gets left 8 and right max(8, 2) = 8.
RECT inset(const RECT& r, const RECT& by) {
  return RECT{std::int16_t(r.left + by.left), std::int16_t(r.top + by.top),
              std::int16_t(std::max<int>(r.left + by.left, r.right - by.right)),
              std::int16_t(std::max<int>(r.top + by.top, r.bottom - by.bottom))};
}

// Topmost windows stay above the others; a new window goes on top of its band.
void insertInZOrder(HWND handle, bool topmost) {
  // The order runs from the bottom up, so a topmost window is appended and another goes just
  // before the first topmost one. With [A, B, T] and T topmost, a plain C gives [A, B, C, T] and a
  // topmost U gives [A, B, T, U].
  std::vector<HWND>& order = state().zOrder;
  auto position = order.end();
  if (!topmost) {
    position = std::find_if(order.begin(), order.end(), [](HWND other) {
      const Window* w = find(other);
      return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
    });
  }
  order.insert(position, handle);
}

// Both callers raise negative sizes to 0 first, so the casts to size_t keep the values.
bool surfaceAllowed(int width, int height) {
  return width <= Surface::kMaxSide && height <= Surface::kMaxSide &&
         std::size_t(width) * std::size_t(height) <= Surface::kMaxPixels;
}

// A hidden window marks nothing, so a caller that hides or moves a window must call this before it
// changes the record.
void damageWindowArea(HWND window) {
  if (user::visibleOnScreen(window)) user::damageScreen(user::windowRectOnScreen(window));
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* createParams) {
  // This points into the class vector, which registering or unregistering a class may shift. It is
  // therefore read only before the first message reaches the program.
  const user::WindowClass* windowClass = user::findClass(className);
  if (windowClass == nullptr) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  // Only a child needs a live parent. For a top-level window a stale parent just means no owner,
  // since topLevelOf then gives null.
  if (child && !find(parent)) return nullptr;
  width = std::max(0, width);
  height = std::max(0, height);
  if (!child && !surfaceAllowed(width, height)) return nullptr;

  auto window = std::make_unique<Window>();
  window->className = windowClass->name;
  window->procedure = windowClass->procedure;
  window->instance = instance;
  // Shown once it exists, so that WM_CREATE runs on a hidden window as on the platform.
  window->style = style & ~WS_VISIBLE;
  window->exStyle = exStyle;
  window->windowRect = RECT{clamp16(x), clamp16(y), clamp16(x + width), clamp16(y + height)};
  window->clientRect = inset(window->windowRect, user::frameInsets(style, exStyle));
  window->text = title != nullptr ? title : "";
  window->extra.assign(std::size_t(windowClass->windowExtra), 0);
  if (child) {
    window->parent = parent;
    // For a child the menu argument carries the control id.
    window->id = menu.value;
  } else {
    window->owner = user::topLevelOf(parent);
    window->surface.emplace(width, height, screenPixelFormat());
    // A window that never paints shows what lay under it when it opened.
    user::copyScreenBeneath(window->windowRect, *window->surface);
    window->surface->trackDamage(true);
  }
  HWND handle(state().windows.add(std::move(window)));
  if (!handle) return nullptr;
  // The window is linked before any message is sent, so the program's handlers already find it in
  // the tree. The parent needs no second check, as no message has gone out since the first.
  if (child) {
    find(parent)->children.push_back(handle);
  } else {
    insertInZOrder(handle, (exStyle & WS_EX_TOPMOST) != 0);
  }

  // The program is shown the style as the caller gave it, WS_VISIBLE included, although the record
  // has that bit off until creation succeeds.
  CREATESTRUCT create{createParams, instance, menu, parent, std::int16_t(height),
                      std::int16_t(width), std::int16_t(y), std::int16_t(x), LONG(style), title,
                      className, exStyle};
  // Either handler can refuse the window: 0 from WM_NCCREATE, which also skips WM_CREATE, or -1
  // from WM_CREATE. DestroyWindow then undoes the links made above.
  if (SendMessage(handle, WM_NCCREATE, 0, platform::toFarPointer(&create)) == 0 ||
      SendMessage(handle, WM_CREATE, 0, platform::toFarPointer(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (find(handle) == nullptr) return nullptr;  // it destroyed itself while being created
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOWNORMAL);
  return handle;
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* createParams) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance,
                        createParams);
}

BOOL DestroyWindow(HWND window) {
  Window* w = find(window);
  if (w == nullptr || w->destroying) return FALSE;
  // Set before anything can reach the program, so that a handler calling DestroyWindow on the same
  // window gets FALSE instead of starting over.
  w->destroying = true;
  // What it covers is composed again now and once more when it has left the z-order: the
  // calls in between (an activation's caption, a DC released) may present the screen while it
  // is still there, and what it uncovered must not keep its pixels.
  const bool shown = user::visibleOnScreen(window);
  // Visibility and place are noted now, because the handlers below may hide or move the window and
  // its handle is stale by the time the area is damaged again.
  const RECT area = user::windowRectOnScreen(window);
  damageWindowArea(window);
  user::updateCover();

  // Owned windows go first, as they would be useless without their owner.
  std::vector<HWND> owned;
  // The handles are collected first, since each DestroyWindow erases from the z-order and would
  // upset a loop running over it.
  for (HWND other : state().zOrder) {
    const Window* o = find(other);
    if (o != nullptr && o->owner == window) owned.push_back(other);
  }
  for (HWND other : owned) DestroyWindow(other);

  // Timers are dropped here and again after WM_NCDESTROY, because a handler in between may set a
  // new one.
  std::erase_if(state().timers, [&](const user::Timer& t) { return t.window == window; });
  user::forgetWindow(window);
  // WM_DESTROY arrives while the children still exist, WM_NCDESTROY after they are gone. The loop
  // runs over a returned list, so a child removing itself from its parent's own list does not
  // disturb it.
  SendMessage(window, WM_DESTROY, 0, 0);
  for (HWND childWindow : user::childrenOf(window)) DestroyWindow(childWindow);
  SendMessage(window, WM_NCDESTROY, 0, 0);

  // Only now does the record go: every call above may have reached the program.
  std::erase_if(state().timers, [&](const user::Timer& t) { return t.window == window; });
  // From here the handle is stale, while the record and any surface in it live on in this pointer
  // until the return, so the DCs are released before the pixels go.
  std::unique_ptr<Window> gone = state().windows.remove(window.value);
  if (!gone) return TRUE;
  for (HDC dc : gone->dcs) releaseWindowDc(dc);
  if (Window* parent = find(gone->parent)) std::erase(parent->children, window);
  std::erase(state().zOrder, window);
  if (shown) user::damageScreen(area);
  user::updateCover();
  return TRUE;
}

BOOL IsWindow(HWND window) { return find(window) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) { return user::visibleOnScreen(window) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND window) {
  const Window* w = find(window);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = find(window);
  if (w == nullptr) return FALSE;
  // The result is the earlier state, not success: TRUE means the window was disabled before the
  // call.
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0 ? TRUE : FALSE;
  // Nothing changes and no WM_ENABLE is sent when the window is already as asked: enabling an
  // enabled window compares true with true and returns FALSE.
  if ((enable != 0) == (wasDisabled == 0)) return wasDisabled;
  if (enable != 0) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    if (GetFocus() == window) SetFocus(nullptr);
  }
  SendMessage(window, WM_ENABLE, enable != 0 ? 1 : 0, 0);
  return wasDisabled;
}

BOOL ShowWindow(HWND window, int command) {
  Window* w = find(window);
  if (w == nullptr) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0 ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  if (show != (wasVisible != 0)) {
    SendMessage(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, so the record is looked up again
    // before its style is touched.
    w = find(window);
    if (w == nullptr) return wasVisible;
    if (show) {
      w->style |= WS_VISIBLE;
      InvalidateRect(window, nullptr, TRUE);
    } else {
      // Marked while the visible bit is still set; the call after this branch serves showing and
      // does nothing for a window just hidden.
      damageWindowArea(window);
      w->style &= ~WS_VISIBLE;
      if (GetActiveWindow() == window || GetFocus() == window) user::forgetWindow(window);
    }
    damageWindowArea(window);
    user::updateCover();
  }
  w = find(window);
  // This runs even if the window was visible already, so showing it again still activates it.
  if (show && w != nullptr && user::isTopLevel(*w) && command != SW_SHOWNA &&
      command != SW_SHOWNOACTIVATE) {
    user::activate(window);
  }
  return wasVisible;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  Window* w = find(window);
  if (w == nullptr) return FALSE;
  width = std::max(0, width);
  height = std::max(0, height);
  const bool topLevel = user::isTopLevel(*w);
  if (topLevel && !surfaceAllowed(width, height)) return FALSE;
  // The old place is marked before the record changes and the new place after it, so both are
  // composed again.
  damageWindowArea(window);
  const RECT placement{clamp16(x), clamp16(y), clamp16(x + width), clamp16(y + height)};
  if (topLevel && (width != w->surface->width() || height != w->surface->height())) {
    // A new size starts as the screen beneath, with what the window showed kept in place.
    Surface resized(width, height, w->surface->format());
    user::copyScreenBeneath(placement, resized);
    // Only the overlap is copied: going from 100x80 to 60x120 keeps 80 rows of 60 pixels, and the
    // lower 40 rows stay as the screen beneath.
    for (int row = 0; row < std::min(height, w->surface->height()); ++row) {
      std::memcpy(resized.row(row), w->surface->row(row),
                  std::size_t(std::min(width, w->surface->width())) *
                      std::size_t(resized.bytesPerPixel()));
    }
    resized.trackDamage(true);
    *w->surface = std::move(resized);
  }
  w->windowRect = placement;
  w->clientRect = inset(placement, user::frameInsets(w->style, w->exStyle));
  if (topLevel) w->surface->markAllDamaged();
  damageWindowArea(window);
  user::updateCover();
  if (repaint != 0) InvalidateRect(window, nullptr, TRUE);
  SendMessage(window, WM_SIZE, 0, MAKELPARAM(WORD(width), WORD(height)));
  return TRUE;
}

HWND GetParent(HWND window) {
  const Window* w = find(window);
  if (w == nullptr) return nullptr;
  return user::isTopLevel(*w) ? w->owner : w->parent;
}

WORD GetWindowWord(HWND window, int index) {
  const Window* w = find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWW_HINSTANCE:
      return w->instance.value;
    case GWW_HWNDPARENT:
      return GetParent(window).value;
    case GWW_ID:
      return w->id;
    default:
      // The whole word must lie inside the extra bytes: with 4 of them index 2 is read and index 3
      // gives 0.
      if (index >= 0 && std::size_t(index) + 2 <= w->extra.size()) {
        // The low byte comes first, so the bytes 0x34, 0x12 read as 0x1234.
        return WORD(w->extra[std::size_t(index)] | (w->extra[std::size_t(index) + 1] << 8));
      }
      return 0;
  }
}

LONG GetWindowLong(HWND window, int index) {
  const Window* w = find(window);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE:
      return LONG(w->style);
    case GWL_EXSTYLE:
      return LONG(w->exStyle);
    default:
      if (index >= 0 && std::size_t(index) + 4 <= w->extra.size()) {
        DWORD value = 0;
        // Copying bytes lets the index be odd, which reading through a DWORD pointer would not
        // allow for.
        std::memcpy(&value, w->extra.data() + index, 4);
        return LONG(value);
      }
      return 0;
  }
}

void GetWindowRect(HWND window, RECT* rect) {
  // The stored rectangle will not do here, because a child's is in its parent's client pixels.
  if (rect != nullptr) *rect = user::windowRectOnScreen(window);
}

void GetClientRect(HWND window, RECT* rect) {
  if (rect == nullptr) return;
  const Window* w = find(window);
  *rect = w == nullptr ? RECT{}
                       : RECT{0, 0, std::int16_t(w->clientRect.right - w->clientRect.left),
                              std::int16_t(w->clientRect.bottom - w->clientRect.top)};
}

BOOL SetWindowText(HWND window, LPCSTR text) {
  // The text goes through the window's procedure, which may keep it its own way, and the result is
  // that procedure's answer.
  return SendMessage(window, WM_SETTEXT, 0, platform::toFarPointer(text)) != 0 ? TRUE : FALSE;
}

int GetWindowText(HWND window, LPSTR buffer, int capacity) {
  // The capacity is held to what 16 bits can carry: 70000 is sent as 65535 and -1 as 0.
  return int(SendMessage(window, WM_GETTEXT, WPARAM(std::clamp(capacity, 0, 0xFFFF)),
                         platform::toFarPointer(buffer)));
}
