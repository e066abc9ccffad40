// The system menu's window and its loop: a bordered popup under the system-menu box, one row
// per item in the system font (greyed items in grey, a line before Close and before Switch To,
// the selected row in the highlight colours), owned by the window, never active. While it is
// up the loop takes the keyboard and, by the capture, the mouse; every other message is
// dispatched as usual, so timers and painting go on behind it.
#include "platform/user/system_menu_popup.h"

#include <algorithm>
#include <string>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/user/non_client.h"
#include "platform/user/system_menu.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

constexpr char kMenuClass[] = "#32768";

const COLORREF kMenuFace = RGB(255, 255, 255);
const COLORREF kMenuText = RGB(0, 0, 0);
const COLORREF kGreyText = RGB(128, 128, 128);
const COLORREF kHighlight = RGB(0, 0, 128);
const COLORREF kHighlightText = RGB(255, 255, 255);

// Lengths in pixels at 96 dpi.
constexpr int kSideMargin = 12;   // room for a check mark left, as the platform leaves it
constexpr int kShortcutGap = 24;  // between an item's name and its shortcut
constexpr int kRowPadding = 2;    // above and below the text of a row
constexpr int kSeparatorHeight = 9;

struct ItemText {
  const char* name;
  const char* shortcut;
  bool lineBefore;
};

ItemText textOf(WORD command) {
  switch (command) {
    case SC_RESTORE: return {"&Restore", "", false};
    case SC_MOVE: return {"&Move", "", false};
    case SC_SIZE: return {"&Size", "", false};
    case SC_MINIMIZE: return {"Mi&nimize", "", false};
    case SC_MAXIMIZE: return {"Ma&ximize", "", false};
    case SC_CLOSE: return {"&Close", "Alt+F4", true};
    case SC_TASKLIST: return {"S&witch To...", "Ctrl+Esc", true};
    default: return {"", "", false};
  }
}

bool enabled(const SystemMenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) == 0; }

HFONT menuFont() { return HFONT(GetStockObject(SYSTEM_FONT)); }

int textHeight() {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT previous = SelectObject(dc, menuFont());
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return std::max<int>(1, metrics.tmHeight);
}

int rowHeight() { return textHeight() + 2 * scaledToDpi(kRowPadding); }

// Where each item's row lies in the menu's client area, top and bottom.
struct Row {
  int top;
  int bottom;
};

std::vector<Row> rowsOf(const std::vector<SystemMenuItem>& items) {
  std::vector<Row> rows;
  int y = 0;
  for (const SystemMenuItem& item : items) {
    if (textOf(item.command).lineBefore && !rows.empty()) y += scaledToDpi(kSeparatorHeight);
    rows.push_back(Row{y, y + rowHeight()});
    y = rows.back().bottom;
  }
  return rows;
}

int textWidth(HDC dc, const char* text) {
  RECT r{0, 0, 0, 0};
  DrawText(dc, text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

struct Extent {
  int width;
  int height;
};

Extent clientSize(const std::vector<SystemMenuItem>& items) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT previous = SelectObject(dc, menuFont());
  int names = 0;
  int shortcuts = 0;
  for (const SystemMenuItem& item : items) {
    const ItemText text = textOf(item.command);
    names = std::max(names, textWidth(dc, text.name));
    shortcuts = std::max(shortcuts, textWidth(dc, text.shortcut));
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  const std::vector<Row> rows = rowsOf(items);
  const int width = 2 * scaledToDpi(kSideMargin) + names + scaledToDpi(kShortcutGap) + shortcuts;
  return Extent{width, rows.empty() ? 0 : rows.back().bottom};
}

void fill(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void paintMenu(HWND popup) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(popup, &ps);
  const std::optional<SystemMenuShown>& shown = state().systemMenus.shown;
  if (shown && shown->popup == popup) {
    RECT client;
    GetClientRect(popup, &client);
    fill(dc, client, kMenuFace);
    HFONT previous = SelectObject(dc, menuFont());
    SetBkMode(dc, TRANSPARENT);
    const std::vector<Row> rows = rowsOf(shown->items);
    const int margin = scaledToDpi(kSideMargin);
    for (std::size_t i = 0; i < shown->items.size(); ++i) {
      const SystemMenuItem& item = shown->items[i];
      const ItemText text = textOf(item.command);
      const Row& row = rows[i];
      if (text.lineBefore && i > 0) {
        const int y = rows[i - 1].bottom + scaledToDpi(kSeparatorHeight) / 2;
        fill(dc, RECT{0, std::int16_t(y), client.right, std::int16_t(y + scaledToDpi(1))},
             kMenuText);
      }
      const bool selected = int(i) == shown->selected;
      const RECT band{0, std::int16_t(row.top), client.right, std::int16_t(row.bottom)};
      if (selected) fill(dc, band, kHighlight);
      SetTextColor(dc, !enabled(item) ? kGreyText : selected ? kHighlightText : kMenuText);
      RECT name{std::int16_t(margin), band.top, std::int16_t(client.right - margin), band.bottom};
      DrawText(dc, text.name, -1, &name, DT_SINGLELINE | DT_VCENTER);
      DrawText(dc, text.shortcut, -1, &name, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    SelectObject(dc, previous);
  }
  EndPaint(popup, &ps);
}

LRESULT menuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    paintMenu(window);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;  // painting covers the whole client area
  return DefWindowProc(window, message, wParam, lParam);
}

bool registerMenuClass() {
  if (findClass(kMenuClass) != nullptr) return true;
  WNDCLASS menuClass;
  menuClass.lpfnWndProc = menuProcedure;
  menuClass.hCursor = kArrowCursor;
  menuClass.lpszClassName = kMenuClass;
  return RegisterClass(&menuClass) != 0;
}

// Under the system-menu box, kept on the screen.
RECT placement(HWND owner, Extent client) {
  const Window* w = find(owner);
  const RECT frame = frameInsets(WS_POPUP | WS_BORDER, 0);
  const int width = client.width + frame.left + frame.right;
  const int height = client.height + frame.top + frame.bottom;
  const int inset = frameInsets(w->style, w->exStyle).left;
  int x = w->windowRect.left + inset;
  int y = w->windowRect.top + inset + captionHeight();
  x = std::clamp(x, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
  y = std::clamp(y, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
  return RECT{std::int16_t(x), std::int16_t(y), std::int16_t(x + width), std::int16_t(y + height)};
}

SystemMenuShown& shownMenu() { return *state().systemMenus.shown; }

void select(int index) {
  SystemMenuShown& menu = shownMenu();
  if (index == menu.selected) return;
  menu.selected = index;
  InvalidateRect(menu.popup, nullptr, FALSE);
}

void choose(int index) {
  SystemMenuShown& menu = shownMenu();
  if (index < 0 || index >= int(menu.items.size())) return;
  if (enabled(menu.items[std::size_t(index)])) menu.chosen = menu.items[std::size_t(index)].command;
}

// The next row up or down from the selected one, round the ends.
void step(int by) {
  const int count = int(shownMenu().items.size());
  if (count == 0) return;
  const int from = shownMenu().selected < 0 ? (by > 0 ? -1 : 0) : shownMenu().selected;
  select(((from + by) % count + count) % count);
}

// The item whose name has the letter as its mnemonic, or -1.
int itemWithMnemonic(char letter) {
  const std::vector<SystemMenuItem>& items = shownMenu().items;
  const char wanted = char(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string name = textOf(items[i].command).name;
    const std::size_t mark = name.find('&');
    if (mark == std::string::npos || mark + 1 >= name.size()) continue;
    char c = name[mark + 1];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c == wanted) return int(i);
  }
  return -1;
}

void keyDown(WPARAM key) {
  switch (key) {
    case VK_UP:
      step(-1);
      break;
    case VK_DOWN:
      step(1);
      break;
    case VK_RETURN:
      choose(shownMenu().selected);
      break;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_LEFT:
    case VK_RIGHT:
      shownMenu().left = true;
      break;
    default:
      break;
  }
}

// The row under a point of the menu's client area, or -1.
int rowAt(LPARAM lParam) {
  const int x = std::int16_t(LOWORD(DWORD(lParam)));
  const int y = std::int16_t(HIWORD(DWORD(lParam)));
  RECT client;
  GetClientRect(shownMenu().popup, &client);
  if (x < 0 || x >= client.right) return -1;
  const std::vector<Row> rows = rowsOf(shownMenu().items);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (y >= rows[i].top && y < rows[i].bottom) return int(i);
  }
  return -1;
}

// Whether a mouse message, which the capture gives the menu wherever the pointer is, lies on
// the menu.
bool onMenu(const MSG& message) {
  const HWND popup = shownMenu().popup;
  RECT client;
  GetClientRect(popup, &client);
  const int x = std::int16_t(LOWORD(DWORD(message.lParam)));
  const int y = std::int16_t(HIWORD(DWORD(message.lParam)));
  return message.hwnd == popup && x >= 0 && y >= 0 && x < client.right && y < client.bottom;
}

// One message taken while the menu is up: input is the menu's, the rest goes on as usual.
void handle(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      keyDown(message.wParam);
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      choose(itemWithMnemonic(char(message.wParam)));
      break;
    case WM_MOUSEMOVE:
      if (onMenu(message)) select(rowAt(message.lParam));
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A press anywhere but on the menu leaves it.
      if (!onMenu(message)) shownMenu().left = true;
      break;
    case WM_LBUTTONUP:
      if (onMenu(message)) choose(rowAt(message.lParam));
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      break;
    default:
      DispatchMessage(&message);
      break;
  }
}

bool stillUp(HWND owner) {
  const std::optional<SystemMenuShown>& shown = state().systemMenus.shown;
  return shown && !shown->chosen && !shown->left && IsWindow(owner) && IsWindow(shown->popup);
}

}  // namespace

void trackSystemMenu(HWND window, bool byMouse) {
  const HWND owner = topLevelOf(window);
  if (!owner || state().systemMenus.shown) return;
  std::vector<SystemMenuItem> items = systemMenuItems(owner);
  if (items.empty() || !registerMenuClass()) return;
  const RECT place = placement(owner, clientSize(items));
  const Window* o = find(owner);
  const DWORD exStyle = (o->exStyle & WS_EX_TOPMOST) != 0 ? WS_EX_TOPMOST : 0;
  const HWND popup = CreateWindowEx(exStyle, kMenuClass, "", WS_POPUP | WS_BORDER, place.left,
                                    place.top, place.right - place.left, place.bottom - place.top,
                                    owner, nullptr, nullptr, nullptr);
  if (!popup) {
    UnregisterClass(kMenuClass, nullptr);
    return;
  }
  // By the keyboard the first item is selected, by the mouse none until the pointer is on one.
  state().systemMenus.shown = SystemMenuShown{popup, owner, std::move(items), byMouse ? -1 : 0};
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  UpdateWindow(popup);
  SetCapture(popup);
  bool quit = false;
  int quitCode = 0;
  while (stillUp(owner)) {
    MSG message;
    if (GetMessage(&message, nullptr, 0, 0) == 0) {
      quit = true;
      quitCode = std::int16_t(message.wParam);
      break;
    }
    handle(message);
  }
  const WORD chosen = state().systemMenus.shown ? state().systemMenus.shown->chosen : 0;
  state().systemMenus.shown.reset();
  ReleaseCapture();
  DestroyWindow(popup);
  UnregisterClass(kMenuClass, nullptr);
  // The end of the program is for the loop outside: the quit goes back in the queue.
  if (quit) PostQuitMessage(quitCode);
  if (chosen && IsWindow(owner)) PostMessage(owner, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace user
