#include "profile_file.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "gen_func.h"

namespace {

// The longest text a read returns, as with a 2048-character buffer on Windows.
constexpr size_t kMaxValueChars = 2047;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// "[ name ]", blanks allowed around the brackets; anything after ']' is ignored.
bool HeaderName(std::string_view text, std::string_view& name) {
  const std::string_view t = Trim(text);
  if (t.empty() || t.front() != '[') return false;
  const size_t close = t.find(']');
  if (close == std::string_view::npos) return false;
  name = Trim(t.substr(1, close - 1));
  return true;
}

// A line with '=' that is not a header holds a key. No comment syntax: ";key=x" is a key.
bool KeyName(std::string_view text, std::string_view& key) {
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(text.substr(0, eq));
  return true;
}

std::string_view ValueOf(std::string_view text) {
  return Trim(text.substr(text.find('=') + 1));
}

bool IsQuote(char c) {
  return c == '"' || c == '\'';
}

std::string_view StripQuotes(std::string_view v) {
  if (v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back())
    return v.substr(1, v.size() - 2);
  return v;
}

// Cuts after maxChars characters, never inside a UTF-8 sequence.
std::string_view CutChars(std::string_view v, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if ((static_cast<unsigned char>(v[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (chars++ == maxChars) return v.substr(0, i);
  }
  return v;
}

// The value as it must stand in the file to read back unchanged: the reader trims blanks and
// strips one pair of quotes, so such a value gets a pair of quotes of its own (Windows reads
// that the same way). A line end inside a value would start a new line: it becomes a blank.
std::string EncodeValue(const std::string& value) {
  std::string v = IsValidUtf8(value) ? value : Cp1252ToUtf8(value);
  std::replace(v.begin(), v.end(), '\n', ' ');
  const bool quote = !v.empty() && (IsBlank(v.front()) || IsBlank(v.back()) || v.back() == '\r' ||
                                    (v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back()));
  return quote ? '"' + v + '"' : v;
}

}  // namespace

std::optional<int32_t> ParseProfileInt(const std::string& text) {
  std::string_view t = text;
  bool hex = false;
  if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    hex = true;
    t.remove_prefix(2);
  } else if (!t.empty() && t[0] == '$') {
    hex = true;
    t.remove_prefix(1);
  }
  if (hex) {
    if (t.empty()) return std::nullopt;
    uint64_t v = 0;
    for (char c : t) {
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return std::nullopt;
      }
      v = v * 16 + static_cast<uint64_t>(digit);
      if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    // 32 bits as they stand: 0xFFFFFFFF is -1.
    return static_cast<int32_t>(static_cast<uint32_t>(v));
  }
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > int64_t{1} << 31) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

TProfileFile TProfileFile::FromBytes(const std::string& bytes) {
  TProfileFile file;
  file.Parse(bytes);
  return file;
}

void TProfileFile::Parse(const std::string& bytes) {
  std::string text;
  if (bytes.starts_with(kBom) && IsValidUtf8(bytes.substr(kBom.size()))) {
    Bom = true;  // an editor's mark, not part of the first line
    text = bytes.substr(kBom.size());
  } else if (IsValidUtf8(bytes)) {
    text = bytes;
  } else {
    Cp1252 = true;  // a file from Windows keeps its code page
    text = Cp1252ToUtf8(bytes);
  }
  Sections.assign(1, TSection{});
  bool anyLf = false;
  bool anyCrLf = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string ending;
    std::string line;
    if (end == std::string::npos) {
      line = text.substr(start);
      start = text.size();
      // CRs at the very end end the line; given a full line end later, they become the
      // file's own, so that the file keeps one style of line end.
      while (!line.empty() && line.back() == '\r') {
        line.pop_back();
        ending += '\r';
      }
    } else {
      line = text.substr(start, end - start);
      start = end + 1;
      ending = "\n";
      anyLf = true;
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
        ending = "\r\n";
        anyCrLf = true;
      }
    }
    std::string_view name;
    if (HeaderName(line, name)) {
      Sections.push_back(TSection{true, Lower(name), {}, {}, 0});
    }
    AddLine(Sections.back(), std::move(line), std::move(ending));
  }
  // New lines follow the file; a new file gets Windows line ends.
  Eol = anyLf && !anyCrLf ? "\n" : "\r\n";
  IndexSections();
}

void TProfileFile::AddLine(TSection& section, std::string text, std::string ending) {
  const size_t index = section.Lines.size();
  std::string_view key;
  const bool header = section.HasHeader && index == 0;
  if (!header && KeyName(text, key)) section.Keys.emplace(Lower(key), index);
  if (!Trim(text).empty()) section.LastFilled = index;
  section.Lines.push_back(TLine{std::move(text), std::move(ending)});
}

void TProfileFile::IndexSections() {
  SectionIndex.clear();
  for (size_t i = 1; i < Sections.size(); ++i) SectionIndex.emplace(Sections[i].Name, i);
}

const TProfileFile::TSection* TProfileFile::FindSection(const std::string& section) const {
  const auto it = SectionIndex.find(Lower(Trim(section)));
  return it == SectionIndex.end() ? nullptr : &Sections[it->second];
}

std::optional<std::string> TProfileFile::ReadRaw(const std::string& section,
                                                 const std::string& key) const {
  const TSection* s = FindSection(section);
  if (!s) return std::nullopt;
  const auto it = s->Keys.find(Lower(Trim(key)));
  if (it == s->Keys.end()) return std::nullopt;
  const TLine& line = s->Lines[it->second];
  const std::string_view value = ValueOf(line.Text);
  // Windows reads "Key=" as an empty text, except on a last line that has no line end,
  // where it returns the default. Only that case is missing: "Key=x" without a line end
  // still reads "x".
  if (value.empty() && line.Ending.empty()) return std::nullopt;
  return std::string(CutChars(StripQuotes(value), kMaxValueChars));
}

std::string TProfileFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  return ReadRaw(section, key).value_or(def);
}

int32_t TProfileFile::ReadInteger(const std::string& section, const std::string& key,
                                  int32_t def) const {
  const auto raw = ReadRaw(section, key);
  if (!raw) return def;
  return ParseProfileInt(*raw).value_or(def);
}

bool TProfileFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::string> TProfileFile::KeyNames(const std::string& section) const {
  std::vector<std::string> names;
  const TSection* s = FindSection(section);
  if (!s) return names;
  for (size_t i = s->HasHeader ? 1 : 0; i < s->Lines.size(); ++i) {
    std::string_view key;
    if (KeyName(s->Lines[i].Text, key) && s->Keys.at(Lower(key)) == i) names.emplace_back(key);
  }
  return names;
}

void TProfileFile::Terminate(TLine& line) const {
  if (!line.Ending.ends_with('\n')) line.Ending = Eol;
}

void TProfileFile::GiveLastLineAnEnding() {
  for (auto it = Sections.rbegin(); it != Sections.rend(); ++it) {
    if (it->Lines.empty()) continue;
    Terminate(it->Lines.back());
    return;
  }
}

void TProfileFile::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
  const std::string_view keyName = Trim(key);
  std::string text = std::string(keyName) + "=" + EncodeValue(value);
  const std::string lowerKey = Lower(keyName);
  const std::string lowerSection = Lower(Trim(section));
  const auto found = SectionIndex.find(lowerSection);
  if (found == SectionIndex.end()) {
    // A new section goes at the end, with no blank line before it.
    GiveLastLineAnEnding();
    TSection s{true, lowerSection, {}, {}, 0};
    AddLine(s, "[" + std::string(Trim(section)) + "]", Eol);
    AddLine(s, std::move(text), Eol);
    Sections.push_back(std::move(s));
    SectionIndex.emplace(lowerSection, Sections.size() - 1);
    return;
  }
  TSection& s = Sections[found->second];
  const auto it = s.Keys.find(lowerKey);
  if (it != s.Keys.end()) {
    TLine& line = s.Lines[it->second];
    line.Text = std::move(text);
    Terminate(line);
    return;
  }
  // After the section's last line that is not blank. Every key line lies at or before it,
  // so the key index stays valid.
  Terminate(s.Lines[s.LastFilled]);
  const size_t pos = s.LastFilled + 1;
  s.Lines.insert(s.Lines.begin() + static_cast<std::ptrdiff_t>(pos), TLine{std::move(text), Eol});
  s.Keys.emplace(lowerKey, pos);
  s.LastFilled = pos;
}

void TProfileFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TProfileFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TProfileFile::EraseSection(const std::string& section) {
  const std::string name = Lower(Trim(section));
  Sections.erase(std::remove_if(Sections.begin() + 1, Sections.end(),
                                [&](const TSection& s) { return s.Name == name; }),
                 Sections.end());
  IndexSections();
}

std::string TProfileFile::Serialize() const {
  std::string text;
  for (const TSection& s : Sections) {
    for (const TLine& line : s.Lines) text += line.Text + line.Ending;
  }
  if (Cp1252) {
    // Stay in the code page while it holds every character and the result cannot be
    // mistaken for UTF-8 when read again; otherwise the whole file goes to UTF-8, so
    // that nothing is lost or changes meaning.
    std::string bytes;
    if (Utf8ToCp1252(text, bytes) && (bytes == text || !IsValidUtf8(bytes))) return bytes;
    return text;
  }
  return Bom ? std::string(kBom) + text : text;
}
