#include "gen_func.h"

#include <array>

// Platform 2 is judged by major and minor, any other platform by minor and build alone. 0 means no
// class matched, which is also what platform 2 gets from 5.2 upward.
uint8_t GetOSClass(const TOSVersion& v) {
  if (v.PlatformId == 2) {
    if (v.Major == 4) return 3;
    if (v.Major == 5 && v.Minor == 0) return 10;
    if (v.Major == 5 && v.Minor == 1) return 11;
    return 0;
  }
  if (v.Minor == 0 && v.Build == 950) return 1;
  if (v.Minor == 0 && v.Build == 1111) return 2;
  if (v.Minor == 10) return v.Build == 1998 ? 4 : 5;
  if (v.Minor == 90) return 7;
  return 0;
}

// Classes 10 and 11 cover 5.0 and 5.1. Later versions have class 0, so the second test has to
// admit them: 6.1 passes there, while 4.0 (class 3) fails both.
bool GatePasses(const TOSVersion& v) {
  if (GetOSClass(v) >= 10) return true;
  return v.PlatformId == 2 && (v.Major > 5 || (v.Major == 5 && v.Minor >= 2));
}

// Keeps the trailing slash, so a file name can be appended directly: "/opt/app/run" gives
// "/opt/app/". Without a slash the result is empty.
std::string GetExeDir(const std::string& path) {
  if (path.empty()) return {};
  const auto slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  // A quoted path loses its opening quote here; a closing one went with the file name.
  if (!dir.empty() && dir.front() == '"') dir.erase(0, 1);
  return dir;
}

// Pads on the left and never cuts: 7 at width 2 with '0' gives "07", 123 stays "123".
std::string PadNumber(int32_t value, int width, char fill) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), fill);
  return text;
}

// Packs in decimal: the key takes the low three digits, the flags the thousands. Ctrl + Alt + 65
// is 65 + 1000 + 2000 = 3065. DecodeHotKey undoes this only for flags of 0 or 1 and keys below
// 1000.
uint16_t EncodeHotKey(uint16_t key, int32_t ctrl, int32_t alt, int32_t shift, int32_t win) {
  return static_cast<uint16_t>(key + 1000 * ctrl + 2000 * alt + 4000 * shift + 8000 * win);
}

THotKeyRec DecodeHotKey(int64_t code) {
  const uint16_t c = static_cast<uint16_t>(code & 0xFFFF);
  THotKeyRec r;
  r.Key = c % 1000;
  if (r.Key == VK_BACK) r.Key = 0;
  int q = c / 1000;
  // Largest weight first, so that each subtraction leaves only the smaller ones: 3065 gives q = 3,
  // which sets Alt, leaves 1 and sets Ctrl.
  if (q >= 8) r.Win = 1, q -= 8;
  if (q >= 4) r.Shift = 1, q -= 4;
  if (q >= 2) r.Alt = 1, q -= 2;
  if (q >= 1) r.Ctrl = 1;
  return r;
}

uint32_t HotKeyModifiers(const THotKeyRec& r) {
  return (r.Alt ? MOD_ALT : 0) | (r.Ctrl ? MOD_CONTROL : 0) | (r.Shift ? MOD_SHIFT : 0) |
         (r.Win ? MOD_WIN : 0);
}

bool IsModifierKey(uint16_t key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_LWIN || key == VK_RWIN;
}

namespace {

// Code points of 0x80..0x9F in Windows-1252; 0 where the code page leaves a hole.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t Cp1252ToCodePoint(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) {
    const char32_t cp = kCp1252High[b - 0x80];
    return cp ? cp : b;  // holes map to the C1 control, as Windows does
  }
  return b;
}

// Does not check cp; callers pass valid code points. 0xE9 takes the two-byte branch and becomes C3
// A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at i; returns its length, 0 when it is not valid.
size_t DecodeUtf8(const std::string& s, size_t i, char32_t& cp) {
  // The caller guarantees i < s.size(). cp is meaningful only when the returned length is not 0.
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t len;
  char32_t min;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The minimum rejects overlong forms: C0 AF would decode to 0x2F, below 0x80. Surrogates and
  // values past 0x10FFFF are refused as well.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) AppendUtf8(out, Cp1252ToCodePoint(b));
  return out;
}

bool Utf8ToCp1252(const std::string& utf8, std::string& out) {
  out.clear();
  bool exact = true;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp;
    size_t len = DecodeUtf8(utf8, i, cp);
    if (len == 0) {
      out += '?';
      exact = false;
      // Moves on by a single byte, so a valid character right after a broken one is still found;
      // each bad byte yields its own '?'.
      ++i;
      continue;
    }
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    char mapped = 0;
    for (size_t k = 0; k < kCp1252High.size(); ++k) {
      // The second test reverses the hole rule of Cp1252ToCodePoint: U+0081 returns to byte 0x81,
      // so any bytes survive a trip to UTF-8 and back.
      if (kCp1252High[k] == cp || (kCp1252High[k] == 0 && cp == 0x80 + k)) {
        mapped = static_cast<char>(0x80 + k);
        break;
      }
    }
    if (mapped) {
      out += mapped;
    } else {
      out += '?';
      exact = false;
    }
  }
  return exact;
}

bool IsValidUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string KeyName(uint16_t code) {
  struct TKeyName {
    uint16_t Code;
    const char* Name;
  };
  static constexpr TKeyName kNames[] = {
      {3, "Break"},       {8, "None"},        {9, "Tab"},       {12, "Center"},
      {13, "Enter"},      {19, "Pause"},      {20, "C-Lock"},   {27, "Esc"},
      {32, "Space"},      {33, "PgUp"},       {34, "PgDown"},   {35, "End"},
      {36, "Home"},       {37, "Left Arrow"}, {38, "Up Arrow"}, {39, "Right Arrow"},
      {40, "Down Arrow"}, {45, "Ins"},        {46, "Del"},      {93, "Menu"},
      {95, "Sleep"},      {106, "Num *"},     {107, "Num +"},   {109, "Num -"},
      {110, "Num ."},     {111, "Num /"},     {144, "N-Lock"},  {145, "S-Lock"},
      {186, ";"},         {187, "="},         {188, "<"},       {189, "-"},
      {190, ">"},         {191, "/"},         {192, "`"},       {219, "["},
      {220, "\\"},        {221, "]"},         {222, "'"},       {255, "Power"},
  };
  // The table must come before the character fallback, which would turn 33 into "!" instead of
  // "PgUp".
  for (const TKeyName& k : kNames)
    if (k.Code == code) return k.Name;
  if (code >= 96 && code <= 105) return "Num " + std::to_string(code - 96);
  if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
  // Any other code names the character with that code (the letters and digits among
  // them); a code that does not fit in one byte keeps its low byte, as a char would.
  std::string out;
  AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(code & 0xFF)));
  return out;
}

// Each name goes in front of the last, so the tests run in the reverse of the reading order.
std::string PrefixModifiers(std::string text, const THotKeyRec& rec) {
  if (rec.Win) text = "Win + " + text;
  if (rec.Shift) text = "Shift + " + text;
  if (rec.Alt) text = "Alt + " + text;
  if (rec.Ctrl) text = "Ctrl + " + text;
  return text;
}

// Modifiers without a key still read "None".
std::string HotKeyText(const THotKeyRec& rec) {
  if (rec.Key == 0) return "None";
  return PrefixModifiers(KeyName(rec.Key), rec);
}

namespace {

void SetModifierFlag(uint16_t key, THotKeyRec& rec, int32_t value) {
  if (key == VK_LWIN || key == VK_RWIN) rec.Win = value;
  if (key == VK_SHIFT) rec.Shift = value;
  if (key == VK_CONTROL) rec.Ctrl = value;
  if (key == VK_MENU) rec.Alt = value;
}

}  // namespace

// Shows only the modifiers and a blank; the key's name appears on release. With a key already
// stored, the next press starts a new combination: a modifier clears the old flags, and an
// ordinary key drops them too.
std::string HotKeyKeyDown(uint16_t key, THotKeyRec& rec) {
  const bool modifier = IsModifierKey(key);
  if (rec.Key != 0) {
    const bool anyFlag = rec.Ctrl || rec.Alt || rec.Shift || rec.Win;
    if (modifier) {
      rec.Ctrl = rec.Alt = rec.Shift = rec.Win = 0;
    } else if (anyFlag) {
      rec.Ctrl = rec.Alt = rec.Shift = rec.Win = 0;
      rec.Key = 0;
    }
  }
  rec.Key = modifier ? 0 : key;
  if (rec.Key == VK_BACK) rec.Key = 0;
  SetModifierFlag(key, rec, 1);
  return PrefixModifiers(" ", rec);
}

// Ctrl down, A down, A up gives "Ctrl + A". Releasing Ctrl afterwards keeps that text, because a
// stored key freezes the flags; with no key stored, the release clears its flag.
std::string HotKeyKeyUp(uint16_t key, THotKeyRec& rec) {
  std::string text = KeyName(key);
  if (rec.Key == 0) {
    text = " ";
    SetModifierFlag(key, rec, 0);
  } else if (IsModifierKey(key)) {
    text = KeyName(rec.Key);
  }
  text = PrefixModifiers(text, rec);
  // A lone blank means neither key nor modifier is left, as after Backspace. The space bar is
  // named "Space", so it does not end up here.
  if (text == " ") {
    text = "None";
    ClearHotKey(rec);
  }
  return text;
}

void ClearHotKey(THotKeyRec& rec) {
  rec = THotKeyRec{};
}

// Groups each byte with the continuation bytes after it, without validating. In "é1" position 1
// skips two bytes and returns "1". The result points into text, which must outlive it.
std::string_view Utf8CharAt(std::string_view text, size_t position) {
  const auto continues = [&text](size_t i) {
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  size_t start = 0;
  for (size_t n = 0; n < position && start < text.size(); ++n) {
    ++start;
    while (continues(start)) ++start;
  }
  if (start >= text.size()) return {};
  size_t end = start + 1;
  while (continues(end)) ++end;
  return text.substr(start, end - start);
}
