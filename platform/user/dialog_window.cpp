// The dialog window class, registered as a dialog is made, with DefDlgProc as its procedure, and
// the record each dialog keeps in its extra bytes, copied in and out whole so that nothing
// holds a pointer into a window across a call.
#include "platform/user/dialog_window.h"

#include <cstring>
#include <type_traits>

#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {

static_assert(std::is_trivially_copyable_v<DialogData>);

std::optional<DialogData> dialogData(HWND window) {
  const Window* w = find(window);
  if (w == nullptr || w->extra.size() != sizeof(DialogData) ||
      w->className != kDialogClassName) {
    return std::nullopt;
  }
  DialogData data;
  std::memcpy(&data, w->extra.data(), sizeof data);
  return data;
}

void setDialogData(HWND window, const DialogData& data) {
  Window* w = find(window);
  if (w == nullptr || w->extra.size() != sizeof(DialogData)) return;
  std::memcpy(w->extra.data(), &data, sizeof data);
}

bool isDialog(HWND window) { return dialogData(window).has_value(); }

void registerDialogClass() {
  if (findClass(kDialogClassName) == nullptr) {
    WNDCLASS dialogClass;
    dialogClass.lpfnWndProc = DefDlgProc;
    dialogClass.cbWndExtra = int(sizeof(DialogData));
    dialogClass.hCursor = kArrowCursor;
    dialogClass.lpszClassName = kDialogClassName;
    RegisterClass(&dialogClass);
  }
}

}  // namespace user
