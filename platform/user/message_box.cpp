// MessageBox: a dialog of the layer's own, laid out in pixels around its text: the icon of
// the MB_ICON style at the left, the text wrapped to at most about five eighths of the screen,
// a row of buttons for the MB_ type, the box centred on the screen. It runs its own modal
// loop (filter context MSGF_MESSAGEBOX). Default-button and modality styles beyond the
// application-modal box are not here.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_window.h"
#include "platform/user/message_box.h"
#include "platform/user/system_menu.h"
#include "platform/user/user_state.h"

namespace {

constexpr UINT kTypeMask = 0x000F;
constexpr UINT kIconMask = 0x00F0;
constexpr UINT kAbortRetryIgnore = 0x0002;
constexpr UINT kYesNoCancel = 0x0003;
constexpr UINT kRetryCancel = 0x0005;

using Button = user::MessageBoxButton;
using Box = user::OpenMessageBox;

std::vector<Box>& boxes() { return user::state().messageBoxes; }

Box* boxOf(HWND dialog) {
  for (Box& b : boxes()) {
    if (b.dialog == dialog) return &b;
  }
  return nullptr;
}

std::vector<Button> buttonsFor(UINT type) {
  switch (type & kTypeMask) {
    case MB_OKCANCEL:
      return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case kAbortRetryIgnore:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case kYesNoCancel:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
      return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case kRetryCancel:
      return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default:
      return {{IDOK, "OK"}};
  }
}

HICON iconFor(UINT type) {
  switch (type & kIconMask) {
    case MB_ICONHAND:
      return LoadIcon(nullptr, IDI_HAND);
    case MB_ICONQUESTION:
      return LoadIcon(nullptr, IDI_QUESTION);
    case MB_ICONEXCLAMATION:
      return LoadIcon(nullptr, IDI_EXCLAMATION);
    case MB_ICONASTERISK:
      return LoadIcon(nullptr, IDI_ASTERISK);
    default:
      return nullptr;
  }
}

RECT rect(int left, int top, int width, int height) {
  return RECT{std::int16_t(left), std::int16_t(top), std::int16_t(left + width),
              std::int16_t(top + height)};
}

// The text's size when wrapped at `width` pixels at most.
RECT measureText(HWND dialog, const std::string& text, int width) {
  HDC dc = GetDC(dialog);
  HFONT previous = SelectObject(dc, HFONT(SendMessage(dialog, WM_GETFONT, 0, 0)));
  RECT bounds = rect(0, 0, width, 0);
  DrawText(dc, text.c_str(), -1, &bounds, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  SelectObject(dc, previous);
  ReleaseDC(dialog, dc);
  return bounds;
}

// Places icon, text and buttons, sizes the box around them and centres it on the screen.
void layOut(HWND dialog) {
  Box* box = boxOf(dialog);
  std::optional<user::DialogData> data = user::dialogData(dialog);
  if (box == nullptr || !data) return;
  const int unitX = data->baseX;
  const int unitY = data->baseY;
  const int margin = unitX * 2;
  const int iconSide = box->icon ? GetSystemMetrics(SM_CXICON) : 0;
  const int iconGap = box->icon ? margin : 0;
  const int buttonWidth = unitX * 10;
  const int buttonHeight = unitY * 7 / 4;
  const int buttonGap = unitX * 2;
  const int count = int(box->buttons.size());
  const int buttonsWidth = count * buttonWidth + (count - 1) * buttonGap;

  const int wrapWidth = std::max(
      GetSystemMetrics(SM_CXSCREEN) * 5 / 8 - 2 * margin - iconSide - iconGap, unitX * 8);
  const RECT text = measureText(dialog, box->text, wrapWidth);
  const int textWidth = text.right - text.left;
  const int textHeight = text.bottom - text.top;
  const int bodyHeight = std::max(iconSide, textHeight);
  const int clientWidth =
      std::max(margin * 2 + iconSide + iconGap + textWidth, margin * 2 + buttonsWidth);
  const int clientHeight = margin + bodyHeight + margin + buttonHeight + margin;

  box->iconPlace = rect(margin, margin + (bodyHeight - iconSide) / 2, iconSide, iconSide);
  // Drawn with the width it was measured at, so that it breaks into the same lines.
  box->textPlace =
      rect(margin + iconSide + iconGap, margin + (bodyHeight - textHeight) / 2, wrapWidth,
           textHeight);
  int x = (clientWidth - buttonsWidth) / 2;
  const int y = margin + bodyHeight + margin;
  for (const Button& b : box->buttons) {
    MoveWindow(GetDlgItem(dialog, b.id), x, y, buttonWidth, buttonHeight, FALSE);
    x += buttonWidth + buttonGap;
  }
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int width = clientWidth + (window.right - window.left) - client.right;
  const int height = clientHeight + (window.bottom - window.top) - client.bottom;
  MoveWindow(dialog, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
             (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, FALSE);
}

void paint(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  if (const Box* box = boxOf(dialog)) {
    if (box->icon) DrawIcon(dc, box->iconPlace.left, box->iconPlace.top, box->icon);
    HFONT previous = SelectObject(dc, HFONT(SendMessage(dialog, WM_GETFONT, 0, 0)));
    const int mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT place = box->textPlace;
    DrawText(dc, box->text.c_str(), -1, &place, DT_WORDBREAK | DT_NOPREFIX);
    SetBkMode(dc, mode);
    SelectObject(dc, previous);
  }
  EndPaint(dialog, &ps);
}

bool hasButton(const Box& box, WORD id) {
  return std::any_of(box.buttons.begin(), box.buttons.end(),
                     [&](const Button& b) { return b.id == id; });
}

BOOL boxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // lParam is the box's place in the list of open boxes.
      if (std::size_t(lParam) < boxes().size()) boxes()[std::size_t(lParam)].dialog = dialog;
      layOut(dialog);
      // A box without a way to cancel cannot be closed from its system menu either.
      if (const Box* box = boxOf(dialog);
          box != nullptr && !hasButton(*box, IDCANCEL) && box->buttons.size() > 1) {
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
      }
      ShowWindow(dialog, SW_SHOWNORMAL);
      return TRUE;
    case WM_PAINT:
      paint(dialog);
      return TRUE;
    case WM_COMMAND: {
      const Box* box = boxOf(dialog);
      if (box == nullptr) return FALSE;
      WORD id = WORD(wParam);
      // Escape and Close mean Cancel, or OK in a box that has only OK.
      if (id == IDCANCEL && !hasButton(*box, IDCANCEL)) {
        if (box->buttons.size() != 1) return TRUE;
        id = box->buttons.front().id;
      }
      if (hasButton(*box, id)) EndDialog(dialog, id);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

user::DialogTemplate boxTemplate(const char* caption, const std::vector<Button>& buttons) {
  user::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
  t.caption = caption != nullptr ? caption : "";
  bool first = true;
  for (const Button& b : buttons) {
    user::DialogItemTemplate item;
    item.id = b.id;
    item.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (first ? WS_GROUP | BS_DEFPUSHBUTTON : 0);
    item.className = "BUTTON";
    item.text.text = b.label;
    t.items.push_back(item);
    first = false;
  }
  return t;
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::vector<Button> buttons = buttonsFor(type);
  const user::DialogTemplate layout = boxTemplate(caption, buttons);
  // The box is listed before it exists, so that its first messages find their text.
  boxes().push_back(Box{HWND(), text != nullptr ? text : "", iconFor(type), buttons, {}, {}});
  const std::size_t index = boxes().size() - 1;
  HWND dialog = user::createDialog(nullptr, layout, owner, boxProcedure, LPARAM(index));
  int result = 0;
  // A box that never ended (the program is ending) answers 0, as one that failed.
  if (dialog) result = std::max(0, user::runModalDialog(dialog, owner, MSGF_MESSAGEBOX));
  boxes().erase(boxes().begin() + std::ptrdiff_t(index));
  return result;
}
