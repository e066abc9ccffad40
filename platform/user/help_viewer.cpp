// The help viewer's window: its class (registered while the viewer is open, so that a run
// that closed help leaves no class behind), the layout of a topic into a text column sized to
// the screen, painting, the Close button, keyboard scrolling of a topic taller than the
// screen, and reuse of the one window for the next topic. The frame and caption are the
// layer's, as for any window with a caption.
#include "platform/user/help_viewer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/strings.h"
#include "platform/user/screen.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

constexpr char kViewerClass[] = "KavrinHelpViewer";
constexpr char kCaption[] = "KAVRIN Help";
constexpr DWORD kViewerStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr char kFace[] = "MS Sans Serif";
constexpr int kBodyHeight = -13;   // 10 points at 96 dpi
constexpr int kTitleHeight = -16;  // 12 points, bold
constexpr int kMargin = 12;
constexpr int kPreferredColumn = 440;  // the text column's width when the screen has room
constexpr int kWidestColumn = 600;     // wider lines read badly: a longer topic scrolls
constexpr int kScreenGap = 16;         // kept free around the viewer on a small screen
constexpr int kItemIndent = 16;        // list items' text, right of their bullet
constexpr int kBullet = 4;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kBarWidth = 17;  // the scroll bar of a body taller than the screen
constexpr int kBarGap = 6;

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);

HBRUSH stockBrush(int index) { return HBRUSH(GetStockObject(index)); }

// The viewer's two fonts, selected in turn into one DC, for one paint or one layout.
class ViewerFonts {
 public:
  ViewerFonts()
      : title_(CreateFont(kTitleHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                          VARIABLE_PITCH | FF_SWISS, kFace)),
        body_(CreateFont(kBodyHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                         VARIABLE_PITCH | FF_SWISS, kFace)) {}
  ~ViewerFonts() {
    DeleteObject(title_);
    DeleteObject(body_);
  }
  ViewerFonts(const ViewerFonts&) = delete;
  ViewerFonts& operator=(const ViewerFonts&) = delete;

  HFONT title() const { return title_; }
  HFONT body() const { return body_; }

 private:
  HFONT title_;
  HFONT body_;
};

// Where everything goes, in client pixels; blocks are placed from the body's top as if it
// were not scrolled.
struct Layout {
  int clientWidth = 0;
  int clientHeight = 0;
  RECT title;
  int separatorY = 0;
  RECT body;  // the visible part of the body, which scrolls
  RECT bar;   // its scroll bar; empty when the whole body shows
  std::vector<RECT> blocks;
  int bodyHeight = 0;  // all blocks, from the first's top to the last's bottom
  int lineHeight = 0;
  RECT button;
};

struct Viewer {
  HWND window;
  HelpTopic topic;
  Layout layout;
  int scroll = 0;  // body pixels scrolled off the top
  bool buttonPressed = false;
};

std::optional<Viewer>& viewer() {
  static std::optional<Viewer> record;
  return record;
}

// The open viewer; none when its window went (closed, or the layer was reset).
Viewer* openViewer() {
  std::optional<Viewer>& v = viewer();
  if (!v) return nullptr;
  const Window* w = find(v->window);
  if (w == nullptr || w->destroying || lstrcmpi(w->className.c_str(), kViewerClass) != 0) {
    v.reset();
    return nullptr;
  }
  return &*v;
}

int height(const RECT& r) { return r.bottom - r.top; }

RECT rect(int left, int top, int right, int bottom) {
  return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
}

// The height DrawText gives the text wrapped into `width`.
int wrappedHeight(HDC dc, const std::string& text, int width) {
  RECT r = rect(0, 0, width, 0);
  DrawText(dc, text.c_str(), int(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return height(r);
}

// Lays the topic out in a column of `column` pixels, a scroll bar's width of it left to the
// bar when `withBar`. List items stand closer to each other than paragraphs.
Layout layOut(HDC dc, const ViewerFonts& fonts, const HelpTopic& topic, int column,
              int maxClientHeight, bool withBar) {
  Layout l;
  l.clientWidth = column + 2 * kMargin;
  const int textWidth = withBar ? column - kBarWidth - kBarGap : column;
  HFONT old = SelectObject(dc, fonts.title());
  const int titleHeight = wrappedHeight(dc, topic.title, column);
  SelectObject(dc, fonts.body());
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  l.lineHeight = std::max<int>(1, metrics.tmHeight);
  const int gap = l.lineHeight / 2;
  int y = 0;
  for (std::size_t i = 0; i < topic.blocks.size(); ++i) {
    const HelpBlock& block = topic.blocks[i];
    const bool item = block.kind == HelpBlock::Kind::kListItem;
    if (i > 0) {
      y += item && topic.blocks[i - 1].kind == HelpBlock::Kind::kListItem ? gap / 2 : gap;
    }
    const int indent = item ? kItemIndent : 0;
    const int h = wrappedHeight(dc, block.text, textWidth - indent);
    l.blocks.push_back(rect(kMargin + indent, y, kMargin + textWidth, y + h));
    y += h;
  }
  SelectObject(dc, old);
  l.bodyHeight = y;

  l.title = rect(kMargin, kMargin, kMargin + column, kMargin + titleHeight);
  l.separatorY = l.title.bottom + gap;
  const int bodyTop = l.separatorY + 1 + gap;
  const int below = kMargin + kButtonHeight + kMargin;  // the button's strip
  const int visible = std::clamp(maxClientHeight - bodyTop - below, l.lineHeight, l.bodyHeight);
  l.body = rect(kMargin, bodyTop, kMargin + column, bodyTop + std::max(visible, 0));
  if (withBar) l.bar = rect(l.body.right - kBarWidth, l.body.top, l.body.right, l.body.bottom);
  l.clientHeight = l.body.bottom + below;
  const int buttonTop = l.body.bottom + kMargin;
  l.button = rect(l.clientWidth - kMargin - kButtonWidth, buttonTop, l.clientWidth - kMargin,
                  buttonTop + kButtonHeight);
  return l;
}

// The narrowest column, from the preferred one up to the widest that reads well or the
// screen's width, whose body fits the screen's height; the widest with a scroll bar when none
// does.
Layout layOutForScreen(const HelpTopic& topic) {
  const RECT frame = frameInsets(kViewerStyle, 0);
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  const int maxClientWidth = std::max(1, GetSystemMetrics(SM_CXSCREEN) - 2 * kScreenGap - frameWidth);
  const int maxClientHeight =
      std::max(1, GetSystemMetrics(SM_CYSCREEN) - 2 * kScreenGap - frameHeight);
  const int widest = std::clamp(maxClientWidth - 2 * kMargin, 1, kWidestColumn);
  HDC dc = CreateCompatibleDC(nullptr);
  ViewerFonts fonts;
  Layout l;
  for (int column = std::min(kPreferredColumn, widest);; column = std::min(widest, column + 80)) {
    l = layOut(dc, fonts, topic, column, maxClientHeight, false);
    if (height(l.body) >= l.bodyHeight) break;
    if (column == widest) {
      l = layOut(dc, fonts, topic, column, maxClientHeight, true);
      break;
    }
  }
  DeleteDC(dc);
  return l;
}

int maxScroll(const Viewer& v) { return std::max(0, v.layout.bodyHeight - height(v.layout.body)); }

void scrollTo(Viewer& v, int scroll) {
  scroll = std::clamp(scroll, 0, maxScroll(v));
  if (scroll == v.scroll) return;
  v.scroll = scroll;
  InvalidateRect(v.window, &v.layout.body, TRUE);
}

void fill(HDC dc, int left, int top, int right, int bottom, int stockIndex) {
  const RECT r = rect(left, top, right, bottom);
  FillRect(dc, &r, stockBrush(stockIndex));
}

// A push button of the platform's look: black outline with its corners left out, the
// default button's outline two pixels, a two-pixel bevel, or sunk by a pixel while pressed.
void drawButton(HDC dc, const RECT& r, bool pressed, bool focused, HFONT font) {
  const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
  fill(dc, l + 1, t, rt - 1, t + 1, BLACK_BRUSH);
  fill(dc, l + 1, b - 1, rt - 1, b, BLACK_BRUSH);
  fill(dc, l, t + 1, l + 1, b - 1, BLACK_BRUSH);
  fill(dc, rt - 1, t + 1, rt, b - 1, BLACK_BRUSH);
  // The default button's heavier outline.
  fill(dc, l + 1, t + 1, rt - 1, t + 2, BLACK_BRUSH);
  fill(dc, l + 1, b - 2, rt - 1, b - 1, BLACK_BRUSH);
  fill(dc, l + 1, t + 2, l + 2, b - 2, BLACK_BRUSH);
  fill(dc, rt - 2, t + 2, rt - 1, b - 2, BLACK_BRUSH);
  const int il = l + 2, it = t + 2, ir = rt - 2, ib = b - 2;
  fill(dc, il, it, ir, ib, LTGRAY_BRUSH);
  if (pressed) {
    fill(dc, il, it, ir, it + 1, GRAY_BRUSH);
    fill(dc, il, it, il + 1, ib, GRAY_BRUSH);
  } else {
    fill(dc, il, it, ir - 1, it + 2, WHITE_BRUSH);
    fill(dc, il, it, il + 2, ib - 1, WHITE_BRUSH);
    fill(dc, il + 1, ib - 1, ir, ib, GRAY_BRUSH);
    fill(dc, ir - 1, it + 1, ir, ib, GRAY_BRUSH);
    fill(dc, il + 2, ib - 2, ir, ib - 1, GRAY_BRUSH);
    fill(dc, ir - 2, it + 2, ir - 1, ib, GRAY_BRUSH);
  }
  HFONT old = SelectObject(dc, font);
  SetTextColor(dc, kInk);
  SetBkMode(dc, TRANSPARENT);
  const int shift = pressed ? 1 : 0;
  RECT label = rect(il + shift, it + shift, ir + shift, ib + shift);
  DrawText(dc, "Close", -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused) {
    RECT text = label;
    DrawText(dc, "Close", -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int w = text.right - text.left, h = text.bottom - text.top;
    const int cx = (label.left + label.right) / 2, cy = (label.top + label.bottom) / 2;
    RECT focus = rect(cx - w / 2 - 2, cy - h / 2 - 1, cx - w / 2 + w + 2, cy - h / 2 + h + 1);
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, old);
}

// The bar's parts: an arrow box at each end, the track between them and the thumb on it,
// placed as the scrolled part is to the body.
struct BarParts {
  RECT up;
  RECT down;
  RECT track;
  RECT thumb;
};

BarParts barParts(const Viewer& v) {
  const RECT& b = v.layout.bar;
  BarParts p;
  p.up = rect(b.left, b.top, b.right, b.top + kBarWidth);
  p.down = rect(b.left, b.bottom - kBarWidth, b.right, b.bottom);
  p.track = rect(b.left, p.up.bottom, b.right, p.down.top);
  const int track = std::max(0, height(p.track));
  const int total = std::max(1, v.layout.bodyHeight);
  const int thumb = std::clamp(track * height(v.layout.body) / total, std::min(track, 12), track);
  const int range = std::max(1, maxScroll(v));
  const int top = p.track.top + (track - thumb) * std::min(v.scroll, range) / range;
  p.thumb = rect(b.left, top, b.right, top + thumb);
  return p;
}

// A raised box: light grey face, white top-left and dark grey bottom-right edges.
void drawRaised(HDC dc, const RECT& r) {
  fill(dc, r.left, r.top, r.right, r.bottom, LTGRAY_BRUSH);
  fill(dc, r.left, r.top, r.right - 1, r.top + 1, WHITE_BRUSH);
  fill(dc, r.left, r.top, r.left + 1, r.bottom - 1, WHITE_BRUSH);
  fill(dc, r.left, r.bottom - 1, r.right, r.bottom, GRAY_BRUSH);
  fill(dc, r.right - 1, r.top, r.right, r.bottom, GRAY_BRUSH);
}

// A black triangle of four rows, pointing up or down, centred in the box.
void drawArrow(HDC dc, const RECT& box, bool up) {
  const int cx = (box.left + box.right) / 2;
  const int top = (box.top + box.bottom) / 2 - 2;
  for (int row = 0; row < 4; ++row) {
    const int half = up ? row : 3 - row;
    fill(dc, cx - half, top + row, cx + half + 1, top + row + 1, BLACK_BRUSH);
  }
}

void drawScrollBar(HDC dc, const Viewer& v) {
  const BarParts p = barParts(v);
  const RECT& b = v.layout.bar;
  fill(dc, b.left, b.top, b.right, b.bottom, BLACK_BRUSH);  // the outline
  const RECT inner = rect(b.left + 1, p.track.top, b.right - 1, p.track.bottom);
  fill(dc, inner.left, inner.top, inner.right, inner.bottom, LTGRAY_BRUSH);
  drawRaised(dc, rect(p.up.left + 1, p.up.top + 1, p.up.right - 1, p.up.bottom - 1));
  drawRaised(dc, rect(p.down.left + 1, p.down.top + 1, p.down.right - 1, p.down.bottom - 1));
  drawArrow(dc, p.up, true);
  drawArrow(dc, p.down, false);
  if (height(p.thumb) > 2) {
    fill(dc, p.thumb.left, p.thumb.top, p.thumb.right, p.thumb.bottom, BLACK_BRUSH);
    drawRaised(dc, rect(p.thumb.left + 1, p.thumb.top + 1, p.thumb.right - 1, p.thumb.bottom - 1));
  }
}

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  const Viewer* v = openViewer();
  if (v == nullptr || v->window != window) {
    EndPaint(window, &ps);
    return;
  }
  const Layout& l = v->layout;
  const ViewerFonts fonts;
  fill(dc, 0, 0, l.clientWidth, l.clientHeight, WHITE_BRUSH);
  SetTextColor(dc, kInk);
  SetBkColor(dc, kPaper);
  SetBkMode(dc, TRANSPARENT);

  HFONT old = SelectObject(dc, fonts.title());
  RECT title = l.title;
  DrawText(dc, v->topic.title.c_str(), int(v->topic.title.size()), &title,
           DT_WORDBREAK | DT_NOPREFIX);
  fill(dc, kMargin, l.separatorY, l.clientWidth - kMargin, l.separatorY + 1, GRAY_BRUSH);

  if (l.bar != RECT{}) drawScrollBar(dc, *v);
  drawButton(dc, l.button, v->buttonPressed, GetFocus() == window, fonts.body());

  // The body last, as it narrows the DC's clip region to the part that scrolls.
  SelectObject(dc, fonts.body());
  IntersectClipRect(dc, l.body.left, l.body.top, l.body.right, l.body.bottom);
  const int offset = l.body.top - v->scroll;
  for (std::size_t i = 0; i < v->topic.blocks.size(); ++i) {
    const HelpBlock& block = v->topic.blocks[i];
    RECT r = l.blocks[i];
    r.top = std::int16_t(r.top + offset);
    r.bottom = std::int16_t(r.bottom + offset);
    if (r.bottom < l.body.top || r.top > l.body.bottom) continue;
    if (block.kind == HelpBlock::Kind::kListItem) {
      const int bulletTop = r.top + (l.lineHeight - kBullet) / 2;
      fill(dc, r.left - kItemIndent + 3, bulletTop, r.left - kItemIndent + 3 + kBullet,
           bulletTop + kBullet, BLACK_BRUSH);
    }
    DrawText(dc, block.text.c_str(), int(block.text.size()), &r, DT_WORDBREAK | DT_NOPREFIX);
  }
  SelectObject(dc, old);
  EndPaint(window, &ps);
}

bool contains(const RECT& r, LPARAM lParam) {
  const int x = std::int16_t(LOWORD(DWORD(lParam))), y = std::int16_t(HIWORD(DWORD(lParam)));
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool inButton(const Viewer& v, LPARAM lParam) { return contains(v.layout.button, lParam); }

int pageHeight(const Viewer& v) {
  return std::max(v.layout.lineHeight, height(v.layout.body) - v.layout.lineHeight);
}

// A click on the scroll bar: a line at the arrows, a page on the track beside the thumb.
void barClick(Viewer& v, LPARAM lParam) {
  const BarParts p = barParts(v);
  const int y = std::int16_t(HIWORD(DWORD(lParam)));
  if (contains(p.up, lParam)) {
    scrollTo(v, v.scroll - v.layout.lineHeight);
  } else if (contains(p.down, lParam)) {
    scrollTo(v, v.scroll + v.layout.lineHeight);
  } else if (y < p.thumb.top) {
    scrollTo(v, v.scroll - pageHeight(v));
  } else if (y >= p.thumb.bottom) {
    scrollTo(v, v.scroll + pageHeight(v));
  }
}

void setPressed(Viewer& v, bool pressed) {
  if (v.buttonPressed == pressed) return;
  v.buttonPressed = pressed;
  InvalidateRect(v.window, &v.layout.button, FALSE);
}

// Scrolling and closing from the keyboard; false for the keys the viewer leaves alone.
bool key(Viewer& v, WPARAM virtualKey) {
  const int page = pageHeight(v);
  switch (virtualKey) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_SPACE:
      PostMessage(v.window, WM_CLOSE, 0, 0);
      return true;
    case VK_UP:
      scrollTo(v, v.scroll - v.layout.lineHeight);
      return true;
    case VK_DOWN:
      scrollTo(v, v.scroll + v.layout.lineHeight);
      return true;
    case VK_PRIOR:
      scrollTo(v, v.scroll - page);
      return true;
    case VK_NEXT:
      scrollTo(v, v.scroll + page);
      return true;
    case VK_HOME:
      scrollTo(v, 0);
      return true;
    case VK_END:
      scrollTo(v, maxScroll(v));
      return true;
    default:
      return false;
  }
}

LRESULT viewerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole client area
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus rectangle comes and goes; a press whose release went elsewhere ends.
      if (Viewer* v = openViewer(); v != nullptr && v->window == window) {
        v->buttonPressed = false;
        InvalidateRect(window, &v->layout.button, FALSE);
      }
      break;
    case WM_KEYDOWN:
      if (Viewer* v = openViewer(); v != nullptr && v->window == window && key(*v, wParam)) {
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (Viewer* v = openViewer(); v != nullptr && v->window == window) {
        setPressed(*v, inButton(*v, lParam));
        if (v->layout.bar != RECT{} && contains(v->layout.bar, lParam)) barClick(*v, lParam);
      }
      return 0;
    case WM_LBUTTONUP:
      if (Viewer* v = openViewer(); v != nullptr && v->window == window) {
        const bool click = v->buttonPressed && inButton(*v, lParam);
        setPressed(*v, false);
        if (click) PostMessage(window, WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_NCDESTROY:
      if (viewer() && viewer()->window == window) viewer().reset();
      UnregisterClass(kViewerClass, nullptr);
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool registerViewerClass() {
  if (findClass(kViewerClass) != nullptr) return true;
  WNDCLASS viewerClass;
  viewerClass.lpfnWndProc = viewerProcedure;
  viewerClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  viewerClass.hbrBackground = stockBrush(WHITE_BRUSH);
  viewerClass.lpszClassName = kViewerClass;
  return RegisterClass(&viewerClass) != 0;
}

// Puts the viewer on top of the windows that are not topmost.
void raise(HWND window) {
  std::vector<HWND>& order = state().zOrder;
  std::erase(order, window);
  auto position = std::find_if(order.begin(), order.end(), [](HWND other) {
    const Window* w = find(other);
    return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
  });
  order.insert(position, window);
  damageScreen(windowRectOnScreen(window));
}

// The window's size for a layout, and a place for it: centred on the screen for a new
// window, kept where it was for a reused one as far as the screen allows.
RECT placement(const Layout& l, std::optional<POINT> keep) {
  const RECT frame = frameInsets(kViewerStyle, 0);
  const int width = l.clientWidth + frame.left + frame.right;
  const int h = l.clientHeight + frame.top + frame.bottom;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = keep ? keep->x : (screenWidth - width) / 2;
  int y = keep ? keep->y : (screenHeight - h) / 2;
  x = std::max(0, std::min(x, screenWidth - width));
  y = std::max(0, std::min(y, screenHeight - h));
  return rect(x, y, x + width, y + h);
}

}  // namespace

HWND showHelpTopic(const HelpTopic& topic) {
  Layout layout = layOutForScreen(topic);
  if (Viewer* v = openViewer()) {
    HWND window = v->window;
    v->topic = topic;
    v->layout = layout;
    v->scroll = 0;
    v->buttonPressed = false;
    const RECT now = windowRectOnScreen(window);
    const RECT place = placement(layout, POINT{now.left, now.top});
    MoveWindow(window, place.left, place.top, place.right - place.left, place.bottom - place.top,
               TRUE);
    if (find(window) == nullptr) return nullptr;
    raise(window);
    SetActiveWindow(window);
    UpdateWindow(window);
    return window;
  }
  if (!registerViewerClass()) return nullptr;
  const RECT place = placement(layout, std::nullopt);
  viewer().emplace();
  viewer()->topic = topic;
  viewer()->layout = std::move(layout);
  HWND window = CreateWindowEx(0, kViewerClass, kCaption, kViewerStyle, place.left, place.top,
                               place.right - place.left, place.bottom - place.top, nullptr,
                               nullptr, nullptr, nullptr);
  if (!window) {
    viewer().reset();
    UnregisterClass(kViewerClass, nullptr);
    return nullptr;
  }
  viewer()->window = window;
  ShowWindow(window, SW_SHOWNORMAL);
  if (find(window) == nullptr) return nullptr;
  UpdateWindow(window);
  return window;
}

void closeHelpViewer() {
  if (Viewer* v = openViewer()) DestroyWindow(v->window);
}

HWND helpViewer() {
  const Viewer* v = openViewer();
  return v != nullptr ? v->window : HWND();
}

}  // namespace user
