// X keysyms to the platform's virtual keys: letters, digits, the function keys and the keypad
// by range, the rest from a table.
#include "platform/host/keysym_vk.h"

#include <X11/keysym.h>

#include <utility>

#include "platform/host/virtual_keys.h"

namespace host {
namespace {

// Translates a keysym in two stages: virtualKeyFromKeysym tries contiguous ranges and the keypad
// operators first, then searches this table in order for the rest. Several keysyms may share one
// virtual key, so left and right Shift, or Return and keypad Enter, cannot be told apart
// afterwards. keysymIsAlt works on the keysym itself and keeps no state.
constexpr std::pair<std::uint32_t, WORD> kNamedKeys[] = {
    {XK_BackSpace, vk::kBack},       {XK_Tab, vk::kTab},
    {XK_ISO_Left_Tab, vk::kTab},     {XK_Clear, vk::kClear},
    {XK_Return, vk::kReturn},        {XK_KP_Enter, vk::kReturn},
    {XK_Shift_L, vk::kShift},        {XK_Shift_R, vk::kShift},
    {XK_Control_L, vk::kControl},    {XK_Control_R, vk::kControl},
    {XK_Alt_L, vk::kMenu},           {XK_Alt_R, vk::kMenu},
    {XK_Meta_L, vk::kMenu},          {XK_Meta_R, vk::kMenu},
    {XK_Pause, vk::kPause},          {XK_Caps_Lock, vk::kCapital},
    {XK_Escape, vk::kEscape},        {XK_space, vk::kSpace},
    {XK_Prior, vk::kPrior},          {XK_Next, vk::kNext},
    {XK_End, vk::kEnd},              {XK_Home, vk::kHome},
    {XK_Left, vk::kLeft},            {XK_Up, vk::kUp},
    {XK_Right, vk::kRight},          {XK_Down, vk::kDown},
    {XK_Print, vk::kSnapshot},       {XK_Insert, vk::kInsert},
    {XK_Delete, vk::kDelete},        {XK_Num_Lock, vk::kNumLock},
    {XK_Scroll_Lock, vk::kScroll},   {XK_KP_Prior, vk::kPrior},
    {XK_KP_Next, vk::kNext},         {XK_KP_End, vk::kEnd},
    {XK_KP_Home, vk::kHome},         {XK_KP_Left, vk::kLeft},
    {XK_KP_Up, vk::kUp},             {XK_KP_Right, vk::kRight},
    {XK_KP_Down, vk::kDown},         {XK_KP_Insert, vk::kInsert},
    {XK_KP_Delete, vk::kDelete},     {XK_KP_Begin, vk::kClear},
    {XK_semicolon, vk::kOemSemicolon}, {XK_equal, vk::kOemPlus},
    {XK_comma, vk::kOemComma},       {XK_minus, vk::kOemMinus},
    {XK_period, vk::kOemPeriod},     {XK_slash, vk::kOemSlash},
    {XK_grave, vk::kOemBackquote},   {XK_bracketleft, vk::kOemOpenBracket},
    {XK_backslash, vk::kOemBackslash}, {XK_bracketright, vk::kOemCloseBracket},
    {XK_apostrophe, vk::kOemQuote},
};

}  // namespace

WORD virtualKeyFromKeysym(std::uint32_t keysym) {
  // Lower case folds to the capital's code: XK_c is two past XK_a, giving 'C'.
  if (keysym >= XK_a && keysym <= XK_z) return WORD('A' + (keysym - XK_a));
  // Capitals and digits have keysyms equal to their ASCII codes, so the value passes through
  // unchanged.
  if (keysym >= XK_A && keysym <= XK_Z) return WORD(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return WORD(keysym);
  // Relies on both sides numbering the keys consecutively: XK_F3 becomes kF1 + 2.
  if (keysym >= XK_F1 && keysym <= XK_F24) return WORD(vk::kF1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return WORD(vk::kNumpad0 + (keysym - XK_KP_0));
  switch (keysym) {
    case XK_KP_Multiply: return vk::kMultiply;
    case XK_KP_Add: return vk::kAdd;
    case XK_KP_Separator: return vk::kSeparator;
    case XK_KP_Subtract: return vk::kSubtract;
    case XK_KP_Decimal: return vk::kDecimal;
    case XK_KP_Divide: return vk::kDivide;
    default: break;
  }
  for (const auto& [sym, key] : kNamedKeys) {
    if (sym == keysym) return key;
  }
  // Shifted punctuation such as XK_exclam ends here too, since the table lists only the unshifted
  // signs.
  return vk::kOther;
}

// These are the same four keysyms the table maps to kMenu, so a change to one list needs the
// other. XK_ISO_Level3_Shift, the usual AltGr, is in neither and does not count as Alt.
bool keysymIsAlt(std::uint32_t keysym) {
  return keysym == XK_Alt_L || keysym == XK_Alt_R || keysym == XK_Meta_L || keysym == XK_Meta_R;
}

}  // namespace host
