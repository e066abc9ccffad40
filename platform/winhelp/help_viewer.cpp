// The help viewer's window: its class (registered while the viewer is open, so that a run
// that closed help leaves no class behind), the layout of a topic into a text column sized to
// the screen, painting, the Close button, scrolling of a topic taller than the screen by the
// keyboard, the bar and WM_VSCROLL (the wheel), and reuse of the one window for the next
// topic. The frame and caption are the layer's, as for any window with a caption. Fonts are given in points and lengths in pixels
// at 96 dpi, so that all of it grows with the logical resolution.
#include "platform/winhelp/help_viewer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/display.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/strings.h"
#include "platform/user/user.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"
#include "platform/user/z_order.h"

namespace winhelp {
namespace {

using user::find;
using user::findClass;
using user::frameInsets;
using user::Window;
using user::windowRectOnScreen;

constexpr char kViewerClass[] = "KavrinHelpViewer";
constexpr char kCaption[] = "KAVRIN Help";
constexpr DWORD kViewerStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr char kFace[] = "MS Sans Serif";
constexpr int kBodyPoints = 10;
constexpr int kTitlePoints = 12;  // bold
constexpr int kPointsPerInch = 72;
// Lengths in pixels at 96 dpi; px gives them at the logical resolution.
constexpr int kMargin = 12;
constexpr int kPreferredColumn = 440;  // the text column's width when the screen has room
constexpr int kWidestColumn = 600;     // wider lines read badly: a longer topic scrolls
constexpr int kColumnStep = 80;        // how much wider each next try at a column is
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

int px(int pixelsAt96) { return scaledToDpi(pixelsAt96); }

int fontHeight(int points) { return -MulDiv(points, logicalDpi(), kPointsPerInch); }

// The viewer's two fonts, selected in turn into one DC, for one paint or one layout.
class ViewerFonts {
 public:
  ViewerFonts()
      : title_(CreateFont(fontHeight(kTitlePoints), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0,
                          0, 0, VARIABLE_PITCH | FF_SWISS, kFace)),
        body_(CreateFont(fontHeight(kBodyPoints), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0,
                         0, 0, VARIABLE_PITCH | FF_SWISS, kFace)) {}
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
  const int margin = px(kMargin);
  l.clientWidth = column + 2 * margin;
  const int textWidth = withBar ? column - px(kBarWidth) - px(kBarGap) : column;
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
    const int indent = item ? px(kItemIndent) : 0;
    const int h = wrappedHeight(dc, block.text, textWidth - indent);
    l.blocks.push_back(rect(margin + indent, y, margin + textWidth, y + h));
    y += h;
  }
  SelectObject(dc, old);
  l.bodyHeight = y;

  l.title = rect(margin, margin, margin + column, margin + titleHeight);
  l.separatorY = l.title.bottom + gap;
  const int bodyTop = l.separatorY + px(1) + gap;
  const int below = margin + px(kButtonHeight) + margin;  // the button's strip
  const int visible = std::clamp(maxClientHeight - bodyTop - below, l.lineHeight, l.bodyHeight);
  l.body = rect(margin, bodyTop, margin + column, bodyTop + std::max(visible, 0));
  if (withBar) {
    l.bar = rect(l.body.right - px(kBarWidth), l.body.top, l.body.right, l.body.bottom);
  }
  l.clientHeight = l.body.bottom + below;
  const int buttonTop = l.body.bottom + margin;
  l.button = rect(l.clientWidth - margin - px(kButtonWidth), buttonTop, l.clientWidth - margin,
                  buttonTop + px(kButtonHeight));
  return l;
}

// The narrowest column, from the preferred one up to the widest that reads well or the
// screen's width, whose body fits the screen's height; the widest with a scroll bar when none
// does.
Layout layOutForScreen(const HelpTopic& topic) {
  const RECT frame = frameInsets(kViewerStyle, 0);
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  const int gap = px(kScreenGap);
  const int maxClientWidth = std::max(1, GetSystemMetrics(SM_CXSCREEN) - 2 * gap - frameWidth);
  const int maxClientHeight = std::max(1, GetSystemMetrics(SM_CYSCREEN) - 2 * gap - frameHeight);
  const int widest = std::clamp(maxClientWidth - 2 * px(kMargin), 1, px(kWidestColumn));
  HDC dc = CreateCompatibleDC(nullptr);
  ViewerFonts fonts;
  Layout l;
  for (int column = std::min(px(kPreferredColumn), widest);;
       column = std::min(widest, column + px(kColumnStep))) {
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
// default button's outline two pixels, a two-pixel bevel, or sunk by a pixel while pressed
// (pixels at 96 dpi, each `u` at the logical resolution).
void drawButton(HDC dc, const RECT& r, bool pressed, bool focused, HFONT font) {
  const int u = px(1);
  const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
  fill(dc, l + u, t, rt - u, t + u, BLACK_BRUSH);
  fill(dc, l + u, b - u, rt - u, b, BLACK_BRUSH);
  fill(dc, l, t + u, l + u, b - u, BLACK_BRUSH);
  fill(dc, rt - u, t + u, rt, b - u, BLACK_BRUSH);
  // The default button's heavier outline.
  fill(dc, l + u, t + u, rt - u, t + 2 * u, BLACK_BRUSH);
  fill(dc, l + u, b - 2 * u, rt - u, b - u, BLACK_BRUSH);
  fill(dc, l + u, t + 2 * u, l + 2 * u, b - 2 * u, BLACK_BRUSH);
  fill(dc, rt - 2 * u, t + 2 * u, rt - u, b - 2 * u, BLACK_BRUSH);
  const int il = l + 2 * u, it = t + 2 * u, ir = rt - 2 * u, ib = b - 2 * u;
  fill(dc, il, it, ir, ib, LTGRAY_BRUSH);
  if (pressed) {
    fill(dc, il, it, ir, it + u, GRAY_BRUSH);
    fill(dc, il, it, il + u, ib, GRAY_BRUSH);
  } else {
    fill(dc, il, it, ir - u, it + 2 * u, WHITE_BRUSH);
    fill(dc, il, it, il + 2 * u, ib - u, WHITE_BRUSH);
    fill(dc, il + u, ib - u, ir, ib, GRAY_BRUSH);
    fill(dc, ir - u, it + u, ir, ib, GRAY_BRUSH);
    fill(dc, il + 2 * u, ib - 2 * u, ir, ib - u, GRAY_BRUSH);
    fill(dc, ir - 2 * u, it + 2 * u, ir - u, ib, GRAY_BRUSH);
  }
  HFONT old = SelectObject(dc, font);
  SetTextColor(dc, kInk);
  SetBkMode(dc, TRANSPARENT);
  const int shift = pressed ? u : 0;
  RECT label = rect(il + shift, it + shift, ir + shift, ib + shift);
  DrawText(dc, "Close", -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (focused) {
    RECT text = label;
    DrawText(dc, "Close", -1, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    const int w = text.right - text.left, h = text.bottom - text.top;
    const int cx = (label.left + label.right) / 2, cy = (label.top + label.bottom) / 2;
    RECT focus = rect(cx - w / 2 - 2 * u, cy - h / 2 - u, cx - w / 2 + w + 2 * u,
                      cy - h / 2 + h + u);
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
  p.up = rect(b.left, b.top, b.right, b.top + px(kBarWidth));
  p.down = rect(b.left, b.bottom - px(kBarWidth), b.right, b.bottom);
  p.track = rect(b.left, p.up.bottom, b.right, p.down.top);
  const int track = std::max(0, height(p.track));
  const int total = std::max(1, v.layout.bodyHeight);
  const int thumb =
      std::clamp(track * height(v.layout.body) / total, std::min(track, px(12)), track);
  const int range = std::max(1, maxScroll(v));
  const int top = p.track.top + (track - thumb) * std::min(v.scroll, range) / range;
  p.thumb = rect(b.left, top, b.right, top + thumb);
  return p;
}

// A raised box: light grey face, white top-left and dark grey bottom-right edges.
void drawRaised(HDC dc, const RECT& r) {
  const int u = px(1);
  fill(dc, r.left, r.top, r.right, r.bottom, LTGRAY_BRUSH);
  fill(dc, r.left, r.top, r.right - u, r.top + u, WHITE_BRUSH);
  fill(dc, r.left, r.top, r.left + u, r.bottom - u, WHITE_BRUSH);
  fill(dc, r.left, r.bottom - u, r.right, r.bottom, GRAY_BRUSH);
  fill(dc, r.right - u, r.top, r.right, r.bottom, GRAY_BRUSH);
}

// A black triangle of four rows, pointing up or down, centred in the box.
void drawArrow(HDC dc, const RECT& box, bool up) {
  const int u = px(1);
  const int cx = (box.left + box.right) / 2;
  const int top = (box.top + box.bottom) / 2 - 2 * u;
  for (int row = 0; row < 4; ++row) {
    const int half = (up ? row : 3 - row) * u;
    fill(dc, cx - half - u / 2, top + row * u, cx + half + (u + 1) / 2, top + (row + 1) * u,
         BLACK_BRUSH);
  }
}

// The bar and each of its boxes inside a black outline.
RECT insideOutline(const RECT& r) {
  const int u = px(1);
  return rect(r.left + u, r.top + u, r.right - u, r.bottom - u);
}

void drawScrollBar(HDC dc, const Viewer& v) {
  const BarParts p = barParts(v);
  const RECT& b = v.layout.bar;
  const int u = px(1);
  fill(dc, b.left, b.top, b.right, b.bottom, BLACK_BRUSH);  // the outline
  fill(dc, b.left + u, p.track.top, b.right - u, p.track.bottom, LTGRAY_BRUSH);
  drawRaised(dc, insideOutline(p.up));
  drawRaised(dc, insideOutline(p.down));
  drawArrow(dc, p.up, true);
  drawArrow(dc, p.down, false);
  if (height(p.thumb) > 2 * u) {
    fill(dc, p.thumb.left, p.thumb.top, p.thumb.right, p.thumb.bottom, BLACK_BRUSH);
    drawRaised(dc, insideOutline(p.thumb));
  }
}

// The rows of the body that hold whole lines of text at the scroll position: from the top of
// the first line that shows whole to the bottom of the last one, in client pixels. A line the
// body's edge cuts shows not at all, rather than as a band of specks. Empty when none fits.
RECT wholeLines(const Viewer& v) {
  const Layout& l = v.layout;
  const int offset = l.body.top - v.scroll;
  int top = l.body.bottom;
  int bottom = l.body.top;
  for (const RECT& block : l.blocks) {
    for (int line = block.top + offset; line + l.lineHeight <= block.bottom + offset;
         line += l.lineHeight) {
      if (line < l.body.top || line + l.lineHeight > l.body.bottom) continue;
      top = std::min(top, line);
      bottom = std::max(bottom, line + l.lineHeight);
    }
  }
  return top < bottom ? rect(l.body.left, top, l.body.right, bottom) : RECT{};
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
  fill(dc, px(kMargin), l.separatorY, l.clientWidth - px(kMargin), l.separatorY + px(1),
       GRAY_BRUSH);

  if (l.bar != RECT{}) drawScrollBar(dc, *v);
  drawButton(dc, l.button, v->buttonPressed, GetFocus() == window, fonts.body());

  // The body last, as it narrows the DC's clip region to the whole lines of the part that
  // scrolls.
  SelectObject(dc, fonts.body());
  const RECT lines = wholeLines(*v);
  IntersectClipRect(dc, lines.left, lines.top, lines.right, lines.bottom);
  const int offset = l.body.top - v->scroll;
  for (std::size_t i = 0; i < v->topic.blocks.size(); ++i) {
    const HelpBlock& block = v->topic.blocks[i];
    RECT r = l.blocks[i];
    r.top = std::int16_t(r.top + offset);
    r.bottom = std::int16_t(r.bottom + offset);
    if (r.bottom < l.body.top || r.top > l.body.bottom) continue;
    if (block.kind == HelpBlock::Kind::kListItem) {
      const int bullet = px(kBullet);
      const int bulletLeft = r.left - px(kItemIndent) + px(3);
      const int bulletTop = r.top + (l.lineHeight - bullet) / 2;
      fill(dc, bulletLeft, bulletTop, bulletLeft + bullet, bulletTop + bullet, BLACK_BRUSH);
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

// The scroll bar's requests, as its clicks, the keys and the wheel make them: lines, pages, the ends.
void scrollBarRequest(Viewer& v, WPARAM request) {
  switch (request) {
    case SB_LINEUP:
      scrollTo(v, v.scroll - v.layout.lineHeight);
      break;
    case SB_LINEDOWN:
      scrollTo(v, v.scroll + v.layout.lineHeight);
      break;
    case SB_PAGEUP:
      scrollTo(v, v.scroll - pageHeight(v));
      break;
    case SB_PAGEDOWN:
      scrollTo(v, v.scroll + pageHeight(v));
      break;
    case SB_TOP:
      scrollTo(v, 0);
      break;
    case SB_BOTTOM:
      scrollTo(v, maxScroll(v));
      break;
    default:
      break;
  }
}

// A click on the scroll bar: a line at the arrows, a page on the track beside the thumb.
void barClick(Viewer& v, LPARAM lParam) {
  const BarParts p = barParts(v);
  const int y = std::int16_t(HIWORD(DWORD(lParam)));
  if (contains(p.up, lParam)) {
    scrollBarRequest(v, SB_LINEUP);
  } else if (contains(p.down, lParam)) {
    scrollBarRequest(v, SB_LINEDOWN);
  } else if (y < p.thumb.top) {
    scrollBarRequest(v, SB_PAGEUP);
  } else if (y >= p.thumb.bottom) {
    scrollBarRequest(v, SB_PAGEDOWN);
  }
}

void setPressed(Viewer& v, bool pressed) {
  if (v.buttonPressed == pressed) return;
  v.buttonPressed = pressed;
  InvalidateRect(v.window, &v.layout.button, FALSE);
}

// Scrolling and closing from the keyboard; false for the keys the viewer leaves alone.
bool key(Viewer& v, WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_SPACE:
      PostMessage(v.window, WM_CLOSE, 0, 0);
      return true;
    case VK_UP:
      scrollBarRequest(v, SB_LINEUP);
      return true;
    case VK_DOWN:
      scrollBarRequest(v, SB_LINEDOWN);
      return true;
    case VK_PRIOR:
      scrollBarRequest(v, SB_PAGEUP);
      return true;
    case VK_NEXT:
      scrollBarRequest(v, SB_PAGEDOWN);
      return true;
    case VK_HOME:
      scrollBarRequest(v, SB_TOP);
      return true;
    case VK_END:
      scrollBarRequest(v, SB_BOTTOM);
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
    case WM_VSCROLL:
      if (Viewer* v = openViewer(); v != nullptr && v->window == window) {
        scrollBarRequest(*v, wParam);
      }
      return 0;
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
    user::bringToTop(window);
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

void reset() { viewer().reset(); }

}  // namespace winhelp
