// General helpers shared by the whole program: the start-up gate, the executable's
// directory, padded numbers and the alarm-off hot-key record with its code and text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The version record of an NT-style version query.
struct TOSVersion {
  uint32_t Major = 0;
  uint32_t Minor = 0;
  uint32_t Build = 0;
  uint32_t PlatformId = 0;  // 2 = NT family
};

// The class of a version record, and whether the start-up gate lets it run. Linux has no
// NT-style version query, so the program never asks.
uint8_t GetOSClass(const TOSVersion& version);
bool GatePasses(const TOSVersion& version);

std::string GetExeDir(const std::string& path);
std::string PadNumber(int32_t value, int width, char fill);

// Virtual-key codes of the modifier keys.
constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18;
constexpr uint16_t VK_LWIN = 91;
constexpr uint16_t VK_RWIN = 92;
constexpr uint16_t VK_BACK = 8;

// Modifier flags of a hot-key registration.
constexpr uint32_t MOD_ALT = 1;
constexpr uint32_t MOD_CONTROL = 2;
constexpr uint32_t MOD_SHIFT = 4;
constexpr uint32_t MOD_WIN = 8;

struct THotKeyRec {
  uint16_t Key = 0;  // virtual-key code, 0 = no hot key; never 8
  int32_t Ctrl = 0;
  int32_t Alt = 0;
  int32_t Shift = 0;
  int32_t Win = 0;
  friend bool operator==(const THotKeyRec&, const THotKeyRec&) = default;
};

uint16_t EncodeHotKey(uint16_t key, int32_t ctrl, int32_t alt, int32_t shift, int32_t win);
inline uint16_t EncodeHotKey(const THotKeyRec& r) {
  return EncodeHotKey(r.Key, r.Ctrl, r.Alt, r.Shift, r.Win);
}
THotKeyRec DecodeHotKey(int64_t code);
uint32_t HotKeyModifiers(const THotKeyRec& rec);
bool IsModifierKey(uint16_t key);
// UTF-8 text naming one virtual-key code.
std::string KeyName(uint16_t code);
// Puts the modifier names of rec in front of text: Ctrl + Alt + Shift + Win + text.
std::string PrefixModifiers(std::string text, const THotKeyRec& rec);
std::string HotKeyText(const THotKeyRec& rec);

// The hot-key field's key events: update rec and return the field's new text.
std::string HotKeyKeyDown(uint16_t key, THotKeyRec& rec);
std::string HotKeyKeyUp(uint16_t key, THotKeyRec& rec);
void ClearHotKey(THotKeyRec& rec);

// Windows-1252 <-> UTF-8; the settings file and key names use it.
std::string Cp1252ToUtf8(const std::string& bytes);
// Characters without a Windows-1252 form become '?'. Returns false when any did.
bool Utf8ToCp1252(const std::string& utf8, std::string& out);
bool IsValidUtf8(const std::string& bytes);

// The character at a position of a UTF-8 text, counted in characters, not bytes (a mask
// read from a Windows-1252 file may hold "é"); empty past the end.
std::string_view Utf8CharAt(std::string_view text, size_t position);
