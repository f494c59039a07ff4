#include "requests.h"

#include <array>
#include <utility>
#include <vector>

#include "countdown_duration.h"
#include "shown_text.h"

namespace {

constexpr std::array<std::pair<TVerb, std::string_view>, 8> kVerbs = {{
    {TVerb::List, "List"},
    {TVerb::Add, "Add"},
    {TVerb::Enable, "Enable"},
    {TVerb::Disable, "Disable"},
    {TVerb::Skip, "Skip"},
    {TVerb::Timer, "Timer"},
    {TVerb::TimerStop, "TimerStop"},
    {TVerb::Dismiss, "Dismiss"},
}};

bool Named(TVerb verb) {
  return verb == TVerb::Add || verb == TVerb::Enable || verb == TVerb::Disable ||
         verb == TVerb::Skip || verb == TVerb::Dismiss;
}

bool Encoded(unsigned char c) {
  return c <= ' ' || c == '%' || c == 0x7F;
}

std::string Encode(std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : field) {
    const auto c = static_cast<unsigned char>(ch);
    if (Encoded(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Decode(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (c != '%') {
      if (Encoded(c)) return std::nullopt;  // sent as it stands where it must be written %XX
      out += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = HexValue(field[i + 1]);
    const int low = HexValue(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Characters of valid UTF-8, or nullopt.
std::optional<size_t> Utf8Chars(std::string_view text) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++chars) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    uint32_t code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    const uint32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < lowest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return std::nullopt;
    i += length;
  }
  return chars;
}

}  // namespace

TReply Done(std::string text) {
  return {kReplyDone, std::move(text)};
}
TReply Failed(std::string text) {
  return {kReplyFailed, std::move(text)};
}
TReply Refused(std::string text) {
  return {kReplyRefused, std::move(text)};
}

std::string_view VerbName(TVerb verb) {
  for (const auto& [v, name] : kVerbs)
    if (v == verb) return name;
  return {};
}

std::optional<std::string> NameProblem(std::string_view name) {
  if (name.empty()) return ShownText("Requests", "an alarm name cannot be empty");
  const std::optional<size_t> chars = Utf8Chars(name);
  if (!chars) return ShownText("Requests", "an alarm name must be UTF-8 text");
  if (*chars > kMaxNameChars)
    return FillText(ShownText("Requests", "an alarm name has at most %1 characters"),
                    {std::to_string(kMaxNameChars)});
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return ShownText("Requests", "an alarm name cannot hold control characters");
  return std::nullopt;
}

std::optional<std::string> AlarmTimeOf(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  const std::string_view hour = text.substr(0, colon);
  const std::string_view minute = text.substr(colon + 1);
  if (!IsDigits(hour) || !IsDigits(minute)) return std::nullopt;
  const int h = std::stoi(std::string(hour));
  const int m = std::stoi(std::string(minute));
  if (h > 23 || m > 59) return std::nullopt;
  std::string out = "00:00";
  out[0] = static_cast<char>('0' + h / 10);
  out[1] = static_cast<char>('0' + h % 10);
  out[3] = static_cast<char>('0' + m / 10);
  out[4] = static_cast<char>('0' + m % 10);
  return out;
}

std::optional<std::string> DayMaskOfDays(std::string_view text) {
  // Monday first, as a week is written; the mask is Sunday first.
  static constexpr std::array<std::string_view, 7> kWeek = {"mo", "tu", "we", "th",
                                                            "fr", "sa", "su"};
  const auto dayOf = [](std::string_view name) -> int {
    if (name.size() != 2) return -1;
    std::string lower(name);
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (size_t d = 0; d < kWeek.size(); ++d)
      if (kWeek[d] == lower) return static_cast<int>(d);
    return -1;
  };
  std::string mask = "0000000";
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma - start);
    const size_t dash = part.find('-');
    const int first = dayOf(part.substr(0, dash));
    const int last = dash == std::string_view::npos ? first : dayOf(part.substr(dash + 1));
    if (first < 0 || last < first) return std::nullopt;
    for (int d = first; d <= last; ++d) mask[static_cast<size_t>((d + 1) % 7)] = '1';
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return mask;
}

std::optional<std::string> DayMaskOfDaysArgument(std::string_view text) {
  if (text.empty()) return "1111111";
  if (text == "once") return "0000000";
  return DayMaskOfDays(text);
}

std::string DaysArgumentOf(std::string_view mask) {
  static constexpr std::array<std::string_view, 7> kNames = {"su", "mo", "tu", "we",
                                                             "th", "fr", "sa"};
  if (mask == "1111111") return "";
  std::string days;
  for (size_t k = 1; k <= 7; ++k) {
    const size_t d = k % 7;  // Monday first
    if (d >= mask.size() || mask[d] != '1') continue;
    if (!days.empty()) days += ',';
    days += kNames[d];
  }
  return days.empty() ? "once" : days;
}

std::optional<int> TimerNumber(std::string_view text) {
  if (text == "1") return 1;
  if (text == "2") return 2;
  return std::nullopt;
}

std::optional<TReply> CheckRequest(const TRequest& r) {
  if (Named(r.Verb)) {
    if (const std::optional<std::string> problem = NameProblem(r.Name)) return Refused(*problem);
  }
  switch (r.Verb) {
    case TVerb::Add: {
      if (!AlarmTimeOf(r.Time))
        return Refused("'" + r.Time + "' is no time of day: give HH:MM, 00:00 to 23:59");
      const bool mask =
          r.DayMask.size() == 7 && r.DayMask.find_first_not_of("01") == std::string::npos;
      if (!mask) return Refused("'" + r.DayMask + "' is no set of days");
      break;
    }
    case TVerb::Timer: {
      if (r.Timer != 1 && r.Timer != 2) return Refused("there are countdowns 1 and 2 only");
      std::string why;
      if (!ParseCountdownDuration(r.Duration, &why)) return Refused("'" + r.Duration + "' " + why);
      break;
    }
    case TVerb::TimerStop:
      if (r.Timer != 1 && r.Timer != 2) return Refused("there are countdowns 1 and 2 only");
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string RequestLine(const TRequest& r) {
  std::string line(VerbName(r.Verb));
  const auto add = [&line](std::string_view field) { line += ' ' + Encode(field); };
  switch (r.Verb) {
    case TVerb::List:
      if (r.Json) add("json");
      break;
    case TVerb::Add:
      add(r.Name);
      add(r.Time);
      add(r.DayMask);
      break;
    case TVerb::Enable:
    case TVerb::Disable:
    case TVerb::Skip:
    case TVerb::Dismiss:
      add(r.Name);
      break;
    case TVerb::Timer:
      add(std::to_string(r.Timer));
      add(r.Duration);
      break;
    case TVerb::TimerStop:
      add(std::to_string(r.Timer));
      break;
  }
  return line + "\n";
}

std::optional<TRequest> ParseRequestLine(std::string_view line) {
  if (line.size() > kMaxRequestLine) return std::nullopt;
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t blank = line.find(' ', start);
    const std::optional<std::string> field = Decode(line.substr(start, blank - start));
    if (!field) return std::nullopt;
    fields.push_back(*field);
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  TRequest r;
  bool known = false;
  for (const auto& [verb, name] : kVerbs) {
    if (name != fields[0]) continue;
    r.Verb = verb;
    known = true;
  }
  if (!known) return std::nullopt;
  const size_t args = fields.size() - 1;
  const auto timer = [&](const std::string& text) {
    if (!IsDigits(text) || text.size() > 3) return false;
    r.Timer = std::stoi(text);
    return true;
  };
  switch (r.Verb) {
    case TVerb::List:
      if (args > 1 || (args == 1 && fields[1] != "json")) return std::nullopt;
      r.Json = args == 1;
      break;
    case TVerb::Add:
      if (args != 3) return std::nullopt;
      r.Name = fields[1];
      r.Time = fields[2];
      r.DayMask = fields[3];
      break;
    case TVerb::Enable:
    case TVerb::Disable:
    case TVerb::Skip:
    case TVerb::Dismiss:
      if (args != 1) return std::nullopt;
      r.Name = fields[1];
      break;
    case TVerb::Timer:
      if (args != 2 || !timer(fields[1])) return std::nullopt;
      r.Duration = fields[2];
      break;
    case TVerb::TimerStop:
      if (args != 1 || !timer(fields[1])) return std::nullopt;
      break;
  }
  return r;
}

std::string ReplyBytes(const TReply& reply) {
  return "reply " + std::to_string(reply.Code) + " " + std::to_string(reply.Text.size()) + "\n" +
         reply.Text;
}

std::optional<TReplyHeader> ParseReplyHeader(std::string_view line) {
  if (!line.starts_with("reply ")) return std::nullopt;
  line.remove_prefix(6);
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::string_view code = line.substr(0, blank);
  const std::string_view length = line.substr(blank + 1);
  if (!IsDigits(code) || code.size() > 3 || !IsDigits(length) || length.size() > 9)
    return std::nullopt;
  TReplyHeader header{std::stoi(std::string(code)), std::stoul(std::string(length))};
  if (header.Length > kMaxReplyBytes) return std::nullopt;
  return header;
}
