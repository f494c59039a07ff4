/*
 * Translates keys between X keysyms, Qt keys and Windows virtual-key codes, in both directions. A
 * key event goes through VkFromKeyEvent, which swaps in the key's first-level keysym, and then
 * VkFromKey, which tries keysym, keycode and Qt key in turn until one gives a nonzero code. The
 * way back starts at KeysymsFromVk, whose result XdgShortcutTrigger turns into text. Both
 * directions search the same registration table, so a row added there takes effect in each. Apart
 * from constant tables nothing is kept between calls, and 0 or an empty result means there is no
 * translation.
 */
#include "vk_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>
#include <QKeyEvent>

#include <memory>
#include <string>

#include "gen_func.h"
#include "window_helpers.h"

namespace {

// The order of Keysyms matters: XdgShortcutTrigger names a code by its first keysym, so the main
// key stands before its keypad twin.
struct TVkKeysyms {
  uint16_t Vk;
  std::vector<uint32_t> Keysyms;
};

// Codes outside the letter, digit, keypad-digit and function-key ranges, with the keysyms a
// key carries to produce them. Keypad navigation keysyms belong to the navigation codes, as
// Windows reports those keys with NumLock off.
const std::vector<TVkKeysyms>& RegistrationTable() {
  // Built on the first call and constant afterwards. XK_KP_Separator stands under both 108 and
  // 110: going from a code to keysyms, either row yields it, while VkFromKeysym meets it earlier
  // in EventOnlyKeysyms and answers 110.
  static const std::vector<TVkKeysyms> table = {
      {3, {XK_Break}},
      {8, {XK_BackSpace}},
      {9, {XK_Tab}},
      {12, {XK_Clear, XK_KP_Begin}},
      {13, {XK_Return, XK_KP_Enter}},
      {16, {XK_Shift_L, XK_Shift_R}},
      {17, {XK_Control_L, XK_Control_R}},
      {18, {XK_Alt_L, XK_Alt_R, XK_ISO_Level3_Shift}},
      {19, {XK_Pause}},
      {20, {XK_Caps_Lock}},
      {27, {XK_Escape}},
      {32, {XK_space}},
      {33, {XK_Prior, XK_KP_Prior}},
      {34, {XK_Next, XK_KP_Next}},
      {35, {XK_End, XK_KP_End}},
      {36, {XK_Home, XK_KP_Home}},
      {37, {XK_Left, XK_KP_Left}},
      {38, {XK_Up, XK_KP_Up}},
      {39, {XK_Right, XK_KP_Right}},
      {40, {XK_Down, XK_KP_Down}},
      {44, {XK_Print, XK_Sys_Req}},
      {45, {XK_Insert, XK_KP_Insert}},
      {46, {XK_Delete, XK_KP_Delete}},
      {91, {XK_Super_L}},
      {92, {XK_Super_R}},
      {93, {XK_Menu}},
      {95, {XF86XK_Sleep}},
      {106, {XK_KP_Multiply}},
      {107, {XK_KP_Add}},
      {108, {XK_KP_Separator}},
      {109, {XK_KP_Subtract}},
      // Layouts with a decimal comma put KP_Separator on the decimal key.
      {110, {XK_KP_Decimal, XK_KP_Separator}},
      {111, {XK_KP_Divide}},
      {144, {XK_Num_Lock}},
      {145, {XK_Scroll_Lock}},
      {186, {XK_semicolon}},
      {187, {XK_equal}},
      {188, {XK_comma}},
      {189, {XK_minus}},
      {190, {XK_period}},
      {191, {XK_slash}},
      {192, {XK_grave}},
      {219, {XK_bracketleft}},
      {220, {XK_backslash}},
      {221, {XK_bracketright}},
      {222, {XK_apostrophe}},
  };
  return table;
}

struct TKeysymVk {
  uint32_t Keysym;
  uint16_t Vk;
};

// Keysyms that only ever come in key events: the Shift level of the US keys, and the other
// names the modifier keys go by. Looked at before the registration table.
constexpr TKeysymVk EventOnlyKeysyms[] = {
    {XK_colon, 186},      {XK_plus, 187},       {XK_less, 188},       {XK_underscore, 189},
    {XK_greater, 190},    {XK_question, 191},   {XK_asciitilde, 192}, {XK_braceleft, 219},
    {XK_bar, 220},        {XK_braceright, 221}, {XK_quotedbl, 222},   {XK_parenright, 48},
    {XK_exclam, 49},      {XK_at, 50},          {XK_numbersign, 51},  {XK_dollar, 52},
    {XK_percent, 53},     {XK_asciicircum, 54}, {XK_ampersand, 55},   {XK_asterisk, 56},
    {XK_parenleft, 57},   {XK_ISO_Left_Tab, 9}, {XK_Meta_L, 18},      {XK_Meta_R, 18},
    {XK_Mode_switch, 18}, {XK_Hyper_L, 91},     {XK_Hyper_R, 92},     {XK_KP_Separator, 110},
};

// F13-F24 take the twelve keycodes 191-202 and the codes 124-135, so the two differ by a constant
// 67.
constexpr uint32_t FirstFallbackKeycode = 191;  // evdev KEY_F13 + 8

struct TQtKeyVk {
  int QtKey;
  uint16_t Vk;
};

// Used when neither keysym nor keycode gave a code. Several Qt keys may share one code, as Tab and
// Backtab do, but each Qt key should appear once since the first match wins.
constexpr TQtKeyVk QtKeyTable[] = {
    {Qt::Key_Escape, 27},      {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},
    {Qt::Key_Backspace, 8},    {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},      {Qt::Key_Pause, 19},
    {Qt::Key_Print, 44},       {Qt::Key_SysReq, 44},      {Qt::Key_Clear, 12},
    {Qt::Key_Home, 36},        {Qt::Key_End, 35},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},         {Qt::Key_AltGr, 18},
    {Qt::Key_Mode_switch, 18}, {Qt::Key_Meta, 91},        {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},     {Qt::Key_Hyper_L, 91},     {Qt::Key_Hyper_R, 92},
    {Qt::Key_Menu, 93},        {Qt::Key_Sleep, 95},       {Qt::Key_CapsLock, 20},
    {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
};

// Qt gives keypad keys the same key values as the main row, so only the keypad modifier tells them
// apart: Key_5 gives 101 here but 53 in the main row. The 0 for others, such as Enter or Home,
// sends the caller on to the common table.
uint16_t VkFromKeypadQtKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return static_cast<uint16_t>(96 + qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk:
      return 106;
    case Qt::Key_Plus:
      return 107;
    case Qt::Key_Minus:
      return 109;
    case Qt::Key_Period:
      return 110;
    case Qt::Key_Comma:
      return 110;
    case Qt::Key_Slash:
      return 111;
    default:
      return 0;
  }
}

uint16_t VkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    if (const uint16_t vk = VkFromKeypadQtKey(qtKey)) return vk;
  }
  // Windows reports Ctrl+Pause as Break.
  if (qtKey == Qt::Key_Pause && (modifiers & Qt::ControlModifier)) return 3;
  // Qt numbers its function keys without gaps: F13 is 12 past Key_F1 and gives 124.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<uint16_t>(112 + qtKey - Qt::Key_F1);
  for (const auto& entry : QtKeyTable) {
    if (entry.QtKey == qtKey) return entry.Vk;
  }
  // The printable ASCII Qt keys are their Latin-1 codes, and so are their keysyms.
  if (qtKey >= 0x20 && qtKey <= 0x7e) return VkFromKeysym(static_cast<uint32_t>(qtKey));
  return 0;
}

// The keysym of the key's first level in the server's keymap, 0 when unknown or not on X11.
uint32_t BaseKeysym(uint32_t keycode) {
  // X keycodes lie in 8-255; a value above that would be cut to another key's number by the cast
  // to xcb_keycode_t below.
  xcb_connection_t* connection = X11Connection();
  if (!connection || keycode < 8 || keycode > 255) return 0;
  // Allocated anew for each call, so a keymap changed while the program runs is followed at the
  // next key press. The smart pointer frees it on every return.
  std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
      xcb_key_symbols_alloc(connection), &xcb_key_symbols_free);
  if (!symbols) return 0;
  // Column 0 is the unshifted level of the first layout group, so a key keeps its code while a
  // second layout is active.
  return xcb_key_symbols_get_keysym(symbols.get(), static_cast<xcb_keycode_t>(keycode), 0);
}

}  // namespace

bool IsKeypadKeysym(uint32_t keysym) {
  return keysym >= XK_KP_Space && keysym <= XK_KP_9;
}

// The ranges are computed, the rest is looked up: XK_s gives 65 + 18 = 83, XK_KP_7 gives 96 + 7 =
// 103, XK_F9 gives 112 + 8 = 120. Upper and lower case letters give the same code.
uint16_t VkFromKeysym(uint32_t keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<uint16_t>('A' + keysym - XK_a);
  // The keysyms of capitals and digits equal their ASCII codes, which are also the virtual-key
  // codes, so no shift is needed.
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<uint16_t>(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<uint16_t>(keysym);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<uint16_t>(96 + keysym - XK_KP_0);
  if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<uint16_t>(112 + keysym - XK_F1);
  for (const auto& entry : EventOnlyKeysyms) {
    if (entry.Keysym == keysym) return entry.Vk;
  }
  for (const auto& entry : RegistrationTable()) {
    for (uint32_t candidate : entry.Keysyms) {
      if (candidate == keysym) return entry.Vk;
    }
  }
  return 0;
}

uint16_t VkFromKey(int qtKey, uint32_t keysym, uint32_t scanCode, Qt::KeyboardModifiers modifiers) {
  // A keysym without a code, such as a Cyrillic letter, doesn't end the search; the keycode and
  // the Qt key still get their turn.
  if (keysym != 0) {
    if (const uint16_t vk = VkFromKeysym(keysym)) return vk;
  }
  // Asked only after the keysym, so a key in this range that carries a known keysym keeps that
  // meaning. Keycode 193 gives 124 + 2 = 126, which is F15.
  if (scanCode >= FirstFallbackKeycode && scanCode < FirstFallbackKeycode + 12) {
    return static_cast<uint16_t>(124 + scanCode - FirstFallbackKeycode);
  }
  return VkFromQtKey(qtKey, modifiers);
}

uint16_t VkFromKeyEvent(const QKeyEvent& event) {
  uint32_t keysym = event.nativeVirtualKey();
  const uint32_t keycode = event.nativeScanCode();
  // NumLock picks a keypad key's code and Ctrl turns Pause into Break: keep those keysyms.
  if (keysym != 0 && !IsKeypadKeysym(keysym) && keysym != XK_Break) {
    // When the keymap can't be read the event's own keysym stays. On a German layout AltGr+Q
    // arrives as XK_at, which alone would give 50, the code of the 2 key; the base keysym XK_q
    // gives 81.
    if (const uint32_t base = BaseKeysym(keycode)) keysym = base;
  }
  return VkFromKey(event.key(), keysym, keycode, event.modifiers());
}

// The inverse of VkFromKeysym for keys that can be grabbed: the Shift-level keysyms of
// EventOnlyKeysyms are left out, so 186 gives only XK_semicolon. Main-row and keypad digits stay
// apart, 53 giving XK_5 and 101 giving XK_KP_5.
std::vector<uint32_t> KeysymsFromVk(uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return {static_cast<uint32_t>(XK_a + vk - 'A')};
  if (vk >= '0' && vk <= '9') return {static_cast<uint32_t>(vk)};
  if (vk >= 96 && vk <= 105) return {static_cast<uint32_t>(XK_KP_0 + vk - 96)};
  if (vk >= 112 && vk <= 135) return {static_cast<uint32_t>(XK_F1 + vk - 112)};
  for (const auto& entry : RegistrationTable()) {
    if (entry.Vk == vk) return entry.Keysyms;
  }
  return {};
}

uint8_t FallbackKeycodeFromVk(uint16_t vk) {
  // The largest result is 191 + 11 = 202, which fits the 8 bits of a keycode.
  if (vk >= 124 && vk <= 135) return static_cast<uint8_t>(FirstFallbackKeycode + vk - 124);
  return 0;
}

namespace {

// xkbcommon's names of the keysyms in the registration table (its first keysym of each code).
struct TKeysymName {
  uint32_t Keysym;
  const char* Name;
};

// A code whose first keysym is missing here gets an empty trigger, so a new row in the
// registration table needs a name here too. The Shift, Control, Alt and Super keysyms are absent
// because XdgShortcutTrigger turns their codes away first.
constexpr TKeysymName KeysymNames[] = {
    {XK_Break, "Break"},
    {XK_BackSpace, "BackSpace"},
    {XK_Tab, "Tab"},
    {XK_Clear, "Clear"},
    {XK_Return, "Return"},
    {XK_Pause, "Pause"},
    {XK_Caps_Lock, "Caps_Lock"},
    {XK_Escape, "Escape"},
    {XK_space, "space"},
    {XK_Prior, "Prior"},
    {XK_Next, "Next"},
    {XK_End, "End"},
    {XK_Home, "Home"},
    {XK_Left, "Left"},
    {XK_Up, "Up"},
    {XK_Right, "Right"},
    {XK_Down, "Down"},
    {XK_Print, "Print"},
    {XK_Insert, "Insert"},
    {XK_Delete, "Delete"},
    {XK_Menu, "Menu"},
    {XF86XK_Sleep, "XF86Sleep"},
    {XK_KP_Multiply, "KP_Multiply"},
    {XK_KP_Add, "KP_Add"},
    {XK_KP_Separator, "KP_Separator"},
    {XK_KP_Subtract, "KP_Subtract"},
    {XK_KP_Decimal, "KP_Decimal"},
    {XK_KP_Divide, "KP_Divide"},
    {XK_Num_Lock, "Num_Lock"},
    {XK_Scroll_Lock, "Scroll_Lock"},
    {XK_semicolon, "semicolon"},
    {XK_equal, "equal"},
    {XK_comma, "comma"},
    {XK_minus, "minus"},
    {XK_period, "period"},
    {XK_slash, "slash"},
    {XK_grave, "grave"},
    {XK_bracketleft, "bracketleft"},
    {XK_backslash, "backslash"},
    {XK_bracketright, "bracketright"},
    {XK_apostrophe, "apostrophe"},
};

std::string KeysymName(uint32_t keysym) {
  // These keysyms equal their ASCII codes, so the cast yields the character itself. Capitals need
  // no case, as KeysymsFromVk returns letters in lower case.
  if ((keysym >= XK_a && keysym <= XK_z) || (keysym >= XK_0 && keysym <= XK_9))
    return std::string(1, static_cast<char>(keysym));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    return "KP_" + std::string(1, static_cast<char>('0' + keysym - XK_KP_0));
  if (keysym >= XK_F1 && keysym <= XK_F24) return "F" + std::to_string(keysym - XK_F1 + 1);
  for (const auto& entry : KeysymNames) {
    if (entry.Keysym == keysym) return entry.Name;
  }
  return {};
}

}  // namespace

// Builds the text from the first keysym of vk: MOD_CONTROL with 101 gives "CTRL+KP_5", MOD_SHIFT
// with 33 gives "SHIFT+Prior".
std::string XdgShortcutTrigger(uint32_t modifiers, uint16_t vk) {
  // A modifier key is no key of its own in a trigger.
  if (vk == 16 || vk == 17 || vk == 18 || vk == 91 || vk == 92) return {};
  const std::vector<uint32_t> keysyms = KeysymsFromVk(vk);
  // Needed before front() below, which is undefined on an empty vector.
  if (keysyms.empty()) return {};
  const std::string key = KeysymName(keysyms.front());
  if (key.empty()) return {};
  std::string trigger;
  // Each modifier brings its own trailing '+', so the key can be appended directly and a
  // combination without modifiers is just the key's name.
  if (modifiers & MOD_CONTROL) trigger += "CTRL+";
  if (modifiers & MOD_ALT) trigger += "ALT+";
  if (modifiers & MOD_SHIFT) trigger += "SHIFT+";
  if (modifiers & MOD_WIN) trigger += "LOGO+";
  return trigger + key;
}
