// Registers the control classes with USER's own (null) instance, so that no module's end
// takes them away. What the controls keep lives in USER's record and goes with its reset.
#include "platform/user/controls/control_classes.h"

#include "platform/user/controls/button.h"
#include "platform/user/controls/edit.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/user_state.h"
#include "platform/user/window_tree.h"

namespace user {
namespace {

void registerOne(const char* name, WNDPROC procedure, int extraBytes) {
  if (findClass(name) != nullptr) return;
  WNDCLASS control;
  control.lpfnWndProc = procedure;
  control.cbWndExtra = extraBytes;
  control.hCursor = kArrowCursor;
  control.lpszClassName = name;
  RegisterClass(&control);
}

}  // namespace

void registerControlClasses() {
  registerOne("BUTTON", controls::buttonProcedure, controls::kButtonExtraBytes);
  registerOne("EDIT", controls::editProcedure, controls::kEditExtraBytes);
  registerOne("STATIC", controls::staticProcedure, controls::kStaticExtraBytes);
}

bool isControlClass(WNDPROC procedure) {
  return procedure == controls::buttonProcedure || procedure == controls::editProcedure ||
         procedure == controls::staticProcedure;
}

}  // namespace user
