// The virtual-key table, fed with key events as Qt builds them on X11 (keysym as the native
// virtual key, X keycode as the native scan code) and as QTest builds them (no native codes).
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <QKeyEvent>

#include <cctype>
#include <string>

#include "vk_keys.h"

namespace {

// Checks the mapping between key events and virtual-key codes in both directions, and the shortcut
// text built from a code. Two tables of key cases go through CheckCases, which feeds each row to
// both VkFromKeyEvent and VkFromKey. The remaining tests start from a code: they compare its
// keysyms, its fallback keycode and its trigger text with fixed values, then loop over codes 1 to
// 255 to confirm that the keysyms read back as the same code and that the trigger names are well
// formed.
struct TKeyCase {
  const char* Name;
  // Not enough by itself when native codes are present: Key_Meta from XK_Meta_L with Shift held is
  // Alt (18), while Key_Meta without native codes is the Windows key (91).
  int QtKey;
  // Tells apart the two meanings of a keypad key: keycode 90 gives 96 with XK_KP_0 but 45 with
  // XK_KP_Insert. It is 0 where the event has no keysym.
  uint32_t Keysym;
  // Identifies the physical key, which stays the same when Shift changes the symbol: XK_semicolon
  // and XK_colon both come with keycode 47 and both expect 186. Keycode 191 expects 124 whether
  // the keymap calls it XK_F13 or XF86XK_Tools.
  uint32_t Keycode;
  // Can change the result: without native codes, Key_Pause with Ctrl is expected to give 3, the
  // code of Break, where a plain Pause key gives 19.
  Qt::KeyboardModifiers Modifiers;
  // The expected code; 0 means the key has none.
  uint16_t Vk;
};

// X11/X.h defines None as a macro, so including that header above this line would break the
// declaration. The keysym headers used here do not define it.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
// Qt uses the same key value for a digit of the number row and of the keypad, and this flag
// separates them: Key_5 is 53 without it and 101 with it.
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// Keycodes are those of a PC keyboard under evdev, as Xvfb has them.
const TKeyCase X11Events[] = {
    {"x", Qt::Key_X, XK_x, 53, None, 88},
    {"Shift+A", Qt::Key_A, XK_A, 38, Shift, 65},
    {"Ctrl+Alt+Z", Qt::Key_Z, XK_z, 52, Qt::ControlModifier | Qt::AltModifier, 90},
    {"5", Qt::Key_5, XK_5, 14, None, 53},
    {"Shift+1", Qt::Key_Exclam, XK_exclam, 10, Shift, 49},
    {"Shift+0", Qt::Key_ParenRight, XK_parenright, 19, Shift, 48},
    {";", Qt::Key_Semicolon, XK_semicolon, 47, None, 186},
    {"Shift+;", Qt::Key_Colon, XK_colon, 47, Shift, 186},
    {"=", Qt::Key_Equal, XK_equal, 21, None, 187},
    {"Shift+=", Qt::Key_Plus, XK_plus, 21, Shift, 187},
    {"Shift+,", Qt::Key_Less, XK_less, 59, Shift, 188},
    {"Shift+-", Qt::Key_Underscore, XK_underscore, 20, Shift, 189},
    {".", Qt::Key_Period, XK_period, 60, None, 190},
    {"Shift+/", Qt::Key_Question, XK_question, 61, Shift, 191},
    {"Shift+`", Qt::Key_AsciiTilde, XK_asciitilde, 49, Shift, 192},
    {"[", Qt::Key_BracketLeft, XK_bracketleft, 34, None, 219},
    {"Shift+\\", Qt::Key_Bar, XK_bar, 51, Shift, 220},
    {"Shift+]", Qt::Key_BraceRight, XK_braceright, 35, Shift, 221},
    {"Shift+'", Qt::Key_QuoteDbl, XK_quotedbl, 48, Shift, 222},
    {"keypad 0, NumLock on", Qt::Key_0, XK_KP_0, 90, Keypad, 96},
    {"keypad 9, NumLock on", Qt::Key_9, XK_KP_9, 81, Keypad, 105},
    {"keypad .", Qt::Key_Period, XK_KP_Decimal, 91, Keypad, 110},
    {"keypad , of a decimal-comma layout", Qt::Key_Comma, XK_KP_Separator, 91, Keypad, 110},
    {"keypad *", Qt::Key_Asterisk, XK_KP_Multiply, 63, Keypad, 106},
    {"keypad +", Qt::Key_Plus, XK_KP_Add, 86, Keypad, 107},
    {"keypad -", Qt::Key_Minus, XK_KP_Subtract, 82, Keypad, 109},
    {"keypad /", Qt::Key_Slash, XK_KP_Divide, 106, Keypad, 111},
    {"keypad Enter", Qt::Key_Enter, XK_KP_Enter, 104, Keypad, 13},
    {"keypad 0, NumLock off", Qt::Key_Insert, XK_KP_Insert, 90, Keypad, 45},
    {"keypad 1, NumLock off", Qt::Key_End, XK_KP_End, 87, Keypad, 35},
    {"keypad 2, NumLock off", Qt::Key_Down, XK_KP_Down, 88, Keypad, 40},
    {"keypad 3, NumLock off", Qt::Key_PageDown, XK_KP_Next, 89, Keypad, 34},
    {"keypad 5, NumLock off", Qt::Key_Clear, XK_KP_Begin, 84, Keypad, 12},
    {"keypad 9, NumLock off", Qt::Key_PageUp, XK_KP_Prior, 81, Keypad, 33},
    {"keypad ., NumLock off", Qt::Key_Delete, XK_KP_Delete, 91, Keypad, 46},
    {"F1", Qt::Key_F1, XK_F1, 67, None, 112},
    {"F12", Qt::Key_F12, XK_F12, 96, None, 123},
    {"F13 as a keysym", Qt::Key_F13, XK_F13, 191, None, 124},
    {"F24 as a keysym", Qt::Key_F24, XK_F24, 202, None, 135},
    {"F13 key of a PC keymap", Qt::Key_Tools, XF86XK_Tools, 191, None, 124},
    {"F20 key of a PC keymap", Qt::Key_MicMute, XF86XK_AudioMicMute, 198, None, 131},
    {"F24 key without a keysym", 0, 0, 202, None, 135},
    {"Home", Qt::Key_Home, XK_Home, 110, None, 36},
    {"End", Qt::Key_End, XK_End, 115, None, 35},
    {"PgUp", Qt::Key_PageUp, XK_Prior, 112, None, 33},
    {"PgDown", Qt::Key_PageDown, XK_Next, 117, None, 34},
    {"Left", Qt::Key_Left, XK_Left, 113, None, 37},
    {"Up", Qt::Key_Up, XK_Up, 111, None, 38},
    {"Right", Qt::Key_Right, XK_Right, 114, None, 39},
    {"Down", Qt::Key_Down, XK_Down, 116, None, 40},
    {"Insert", Qt::Key_Insert, XK_Insert, 118, None, 45},
    {"Delete", Qt::Key_Delete, XK_Delete, 119, None, 46},
    {"Backspace", Qt::Key_Backspace, XK_BackSpace, 22, None, 8},
    {"Tab", Qt::Key_Tab, XK_Tab, 23, None, 9},
    {"Shift+Tab", Qt::Key_Backtab, XK_ISO_Left_Tab, 23, Shift, 9},
    {"Enter", Qt::Key_Return, XK_Return, 36, None, 13},
    {"Esc", Qt::Key_Escape, XK_Escape, 9, None, 27},
    {"Space", Qt::Key_Space, XK_space, 65, None, 32},
    {"Pause", Qt::Key_Pause, XK_Pause, 127, None, 19},
    {"Ctrl+Pause", Qt::Key_Pause, XK_Break, 127, Qt::ControlModifier, 3},
    {"CapsLock", Qt::Key_CapsLock, XK_Caps_Lock, 66, None, 20},
    {"NumLock", Qt::Key_NumLock, XK_Num_Lock, 77, None, 144},
    {"ScrollLock", Qt::Key_ScrollLock, XK_Scroll_Lock, 78, None, 145},
    {"PrintScreen", Qt::Key_Print, XK_Print, 107, None, 44},
    {"Alt+PrintScreen", Qt::Key_SysReq, XK_Sys_Req, 107, Qt::AltModifier, 44},
    {"Menu", Qt::Key_Menu, XK_Menu, 135, None, 93},
    {"left Shift", Qt::Key_Shift, XK_Shift_L, 50, None, 16},
    {"right Shift", Qt::Key_Shift, XK_Shift_R, 62, None, 16},
    {"left Ctrl", Qt::Key_Control, XK_Control_L, 37, None, 17},
    {"right Ctrl", Qt::Key_Control, XK_Control_R, 105, None, 17},
    {"left Alt", Qt::Key_Alt, XK_Alt_L, 64, None, 18},
    {"right Alt", Qt::Key_Alt, XK_Alt_R, 108, None, 18},
    {"AltGr", Qt::Key_AltGr, XK_ISO_Level3_Shift, 108, None, 18},
    {"Alt after Shift", Qt::Key_Meta, XK_Meta_L, 64, Shift, 18},
    {"left Windows key", Qt::Key_Super_L, XK_Super_L, 133, None, 91},
    {"right Windows key", Qt::Key_Super_R, XK_Super_R, 134, None, 92},
    {"a key Windows has no code for", Qt::Key_MediaPlay, XF86XK_AudioPlay, 172, None, 0},
    {"a symbol without a key code", 0x20ac, XK_EuroSign, 26, None, 0},
};

// QTest events carry no native codes: the Qt key alone decides.
const TKeyCase QtOnlyEvents[] = {
    {"X", Qt::Key_X, 0, 0, Qt::ControlModifier, 88},
    {"7", Qt::Key_7, 0, 0, None, 55},
    {"colon", Qt::Key_Colon, 0, 0, Shift, 186},
    {"apostrophe", Qt::Key_Apostrophe, 0, 0, None, 222},
    {"keypad 5", Qt::Key_5, 0, 0, Keypad, 101},
    {"keypad /", Qt::Key_Slash, 0, 0, Keypad, 111},
    {"keypad Insert", Qt::Key_Insert, 0, 0, Keypad, 45},
    {"keypad Clear", Qt::Key_Clear, 0, 0, Keypad, 12},
    {"keypad Enter", Qt::Key_Enter, 0, 0, Keypad, 13},
    {"F13", Qt::Key_F13, 0, 0, None, 124},
    {"F24", Qt::Key_F24, 0, 0, None, 135},
    {"F25", Qt::Key_F25, 0, 0, None, 0},
    {"Ctrl+Pause", Qt::Key_Pause, 0, 0, Qt::ControlModifier, 3},
    {"Shift+Tab", Qt::Key_Backtab, 0, 0, Shift, 9},
    {"Meta", Qt::Key_Meta, 0, 0, None, 91},
    {"right Super", Qt::Key_Super_R, 0, 0, None, 92},
    {"AltGr", Qt::Key_AltGr, 0, 0, None, 18},
    {"Alt", Qt::Key_Alt, 0, 0, None, 18},
    {"unknown", Qt::Key_unknown, 0, 0, None, 0},
};

void CheckCases(const TKeyCase* begin, const TKeyCase* end) {
  // The checks in this loop are EXPECT, so a failing row is reported by its name and the rows
  // after it still run.
  for (const TKeyCase* c = begin; c != end; ++c) {
    // QKeyEvent takes the scan code before the virtual key, so the keycode precedes the keysym
    // here, whereas VkFromKey takes the keysym first. Both are plain 32-bit numbers, and the
    // compiler would not notice a swap.
    const QKeyEvent event(QEvent::KeyPress, c->QtKey, c->Modifiers, c->Keycode, c->Keysym, 0);
    EXPECT_EQ(VkFromKeyEvent(event), c->Vk) << c->Name;
    EXPECT_EQ(VkFromKey(c->QtKey, c->Keysym, c->Keycode, c->Modifiers), c->Vk) << c->Name;
  }
}

TEST(VkKeys, X11KeyEvents) {
  CheckCases(std::begin(X11Events), std::end(X11Events));
}

TEST(VkKeys, QtKeysWithoutNativeCodes) {
  CheckCases(std::begin(QtOnlyEvents), std::end(QtOnlyEvents));
}

TEST(VkKeys, KeyReleaseGivesTheSameCode) {
  // Differs from the table's "Shift+;" row only in the event type and in the native modifiers,
  // which are 1 here and 0 in CheckCases. Neither may affect the code.
  const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Colon, Shift, 47, XK_colon, 1);
  EXPECT_EQ(VkFromKeyEvent(release), 186);
}

TEST(VkKeys, RegistrationKeysyms) {
  EXPECT_EQ(KeysymsFromVk(88), std::vector<uint32_t>{XK_x});
  // The number row and the keypad stay separate: 48 yields only XK_0, and the keypad digit has its
  // own code, 96.
  EXPECT_EQ(KeysymsFromVk(48), std::vector<uint32_t>{XK_0});
  EXPECT_EQ(KeysymsFromVk(96), std::vector<uint32_t>{XK_KP_0});
  // One code can stand for two physical keys, and both keysyms are needed for either key to work.
  // The vectors are compared element by element, so the order, main key first, is part of the
  // expectation.
  EXPECT_EQ(KeysymsFromVk(45), (std::vector<uint32_t>{XK_Insert, XK_KP_Insert}));
  EXPECT_EQ(KeysymsFromVk(13), (std::vector<uint32_t>{XK_Return, XK_KP_Enter}));
  EXPECT_EQ(KeysymsFromVk(110), (std::vector<uint32_t>{XK_KP_Decimal, XK_KP_Separator}));
  // Function keys count up from 112 for F1, so 116 is F5 and 135 is F24.
  EXPECT_EQ(KeysymsFromVk(116), std::vector<uint32_t>{XK_F5});
  EXPECT_EQ(KeysymsFromVk(135), std::vector<uint32_t>{XK_F24});
  EXPECT_EQ(KeysymsFromVk(3), std::vector<uint32_t>{XK_Break});
  EXPECT_EQ(KeysymsFromVk(186), std::vector<uint32_t>{XK_semicolon});
  EXPECT_TRUE(KeysymsFromVk(0).empty());
  EXPECT_TRUE(KeysymsFromVk(7).empty());
  EXPECT_TRUE(KeysymsFromVk(255).empty());
  // Beyond one byte but still a valid uint16_t, so the argument type does not keep such a value
  // out and the lookup has to return an empty list for it.
  EXPECT_TRUE(KeysymsFromVk(999).empty());
}

TEST(VkKeys, FallbackKeycodesOnlyForF13ToF24) {
  // The twelve codes run parallel to twelve keycodes, 67 apart: 124 + 67 = 191 and 135 + 67 = 202.
  EXPECT_EQ(FallbackKeycodeFromVk(124), 191);
  EXPECT_EQ(FallbackKeycodeFromVk(135), 202);
  // The neighbours on both sides of the range, F12 and the code after F24, pin its two ends; 0
  // means there is no fallback.
  EXPECT_EQ(FallbackKeycodeFromVk(123), 0);
  EXPECT_EQ(FallbackKeycodeFromVk(136), 0);
  EXPECT_EQ(FallbackKeycodeFromVk(88), 0);
}

// What the dialog stores must be what the registration grabs: every keysym a code is
// registered under reads back as that code.
TEST(VkKeys, BothDirectionsAgree) {
  // Guards against an empty pass: if KeysymsFromVk returned nothing for every code, the inner loop
  // would never run and no comparison could fail.
  int codesWithKeysyms = 0;
  for (int vk = 1; vk < 256; ++vk) {
    const std::vector<uint32_t> keysyms = KeysymsFromVk(static_cast<uint16_t>(vk));
    if (!keysyms.empty()) ++codesWithKeysyms;
    for (uint32_t keysym : keysyms) {
      // The separator key is read as the decimal key, which it is on decimal-comma layouts.
      const int expected = keysym == XK_KP_Separator ? 110 : vk;
      EXPECT_EQ(VkFromKeysym(keysym), expected) << "vk " << vk << " keysym " << keysym;
    }
  }
  // letters, digits, keypad, F1-F24, punctuation, editing keys and modifiers
  EXPECT_GT(codesWithKeysyms, 100);
}

// The preferred trigger the desktop portal is asked for: the XDG shortcuts format.
TEST(VkKeys, XdgShortcutTriggers) {
  // These bits follow a different order from the text. Ctrl | Alt is 3 and comes out as
  // "CTRL+ALT", and all four together, 15, give "CTRL+ALT+SHIFT+LOGO". ShiftMod is a plain number
  // and must not be confused with the Qt flag Shift above.
  constexpr uint32_t Alt = 1, Ctrl = 2, ShiftMod = 4, Win = 8;
  const struct {
    uint32_t Modifiers;
    // Letters are given by their upper-case code but named in lower case, so 'S' (83) ends in "s".
    // Keypad digits count up from 96, which makes 99 "KP_3".
    uint16_t Vk;
    const char* Trigger;
  } cases[] = {
      {Ctrl | Alt, 'S', "CTRL+ALT+s"},
      {Ctrl | Alt | ShiftMod | Win, 'X', "CTRL+ALT+SHIFT+LOGO+x"},
      {Win, 120, "LOGO+F9"},
      {0, 135, "F24"},
      {Ctrl, '7', "CTRL+7"},
      {Alt, 99, "ALT+KP_3"},
      {Ctrl, 13, "CTRL+Return"},
      {Ctrl, 33, "CTRL+Prior"},
      {ShiftMod, 32, "SHIFT+space"},
      {Ctrl, 186, "CTRL+semicolon"},
      {Ctrl, 3, "CTRL+Break"},
      {0, 95, "XF86Sleep"},
      // No key, or a modifier key alone, is no trigger.
      {Ctrl | Alt, 0, ""},
      {Ctrl, 17, ""},
      {0, 18, ""},
      {Win, 91, ""},
      {Ctrl, 7, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XdgShortcutTrigger(c.Modifiers, c.Vk), c.Trigger) << "vk " << c.Vk;
}

// Every key a hot key can be registered with has a name there, made of the characters the
// format allows.
TEST(VkKeys, EveryRegistrableKeyHasATriggerName) {
  for (int vk = 1; vk < 256; ++vk) {
    // Codes without keysyms cannot be matched to a key, and the five modifier codes (Shift, Ctrl,
    // Alt and the two Windows keys) are no trigger on their own, so an empty name is right for
    // them.
    if (KeysymsFromVk(static_cast<uint16_t>(vk)).empty() || vk == 16 || vk == 17 || vk == 18 ||
        vk == 91 || vk == 92)
      continue;
    // With no modifiers the trigger is the bare key name. A modifier would add a '+', which the
    // character check below rejects.
    const std::string trigger = XdgShortcutTrigger(0, static_cast<uint16_t>(vk));
    EXPECT_FALSE(trigger.empty()) << "vk " << vk;
    // isalnum is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char.
    for (char ch : trigger)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') << trigger;
  }
}

}  // namespace
