// Windows virtual-key codes, the stored form of the hot key, for the keys of a Qt key event,
// and the X keysyms a virtual-key code is registered under.
#pragma once

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;

// The virtual-key code of a pressed or released key, 0 when the key has none. The keysym (what
// Qt reports as the native virtual key on X11) is looked at first, then the X keycode (the
// native scan code) for F13-F24, whose keys carry other keysyms on PC keymaps, then the Qt
// key. Shifted US punctuation and digits give the code of their key (Shift+; is 186). Keypad
// keys follow NumLock as on Windows: digits and the decimal point with NumLock on, the
// navigation codes (45 Ins, 35 End, 12 Center, ...) with it off; the keypad operators and
// Enter (13) do not depend on it.
uint16_t VkFromKey(int qtKey, uint32_t keysym, uint32_t scanCode, Qt::KeyboardModifiers modifiers);

// VkFromKey of the event. On X11 the keysym of the key's first level is used instead of the
// event's, so a key gives the same code whatever the layout's Shift or AltGr level produced;
// keypad keys and Ctrl+Pause keep the event's keysym since NumLock and Ctrl pick their code.
uint16_t VkFromKeyEvent(const QKeyEvent& event);

// The table of keysyms alone; 0 when the keysym has no virtual-key code.
uint16_t VkFromKeysym(uint32_t keysym);

// The keysyms a key must carry to produce vk (letters as lowercase), empty when there are none.
std::vector<uint32_t> KeysymsFromVk(uint16_t vk);

// The evdev keycode of F13-F24 (191-202), used when no key of the keymap carries the F-keysym;
// 0 for every other code.
uint8_t FallbackKeycodeFromVk(uint16_t vk);

// True for the keysyms of the keypad (KP_Space ... KP_9).
bool IsKeypadKeysym(uint32_t keysym);

// The combination as a shortcut trigger of the XDG shortcuts format, as the desktop portal
// takes a preferred trigger: the modifiers (MOD_* flags) as CTRL, ALT, SHIFT and LOGO, then the
// key's keysym name, joined by '+' ("CTRL+ALT+s", "LOGO+F9"). Empty when the key has no name
// there (no key, or a modifier key alone).
std::string XdgShortcutTrigger(uint32_t modifiers, uint16_t vk);
