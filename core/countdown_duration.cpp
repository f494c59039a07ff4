#include "countdown_duration.h"

#include <algorithm>
#include <cstdio>

#include "shown_text.h"

namespace {

// More digits than this cannot be a countdown's length in any unit.
constexpr size_t kMaxDigits = 7;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<int64_t> Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

std::optional<int64_t> Bounded(int64_t seconds, std::string* why) {
  if (seconds <= 0)
    return Fail(why, ShownText("Countdown", "is no time: a countdown needs at least a second"));
  if (seconds > kMaxCountdownSeconds)
    return Fail(why, ShownText("Countdown", "is longer than a countdown holds (999:59:59)"));
  return seconds;
}

// "H:MM:SS", hours of one to three digits.
std::optional<int64_t> ParseDisplay(std::string_view text, std::string* why) {
  const size_t first = text.find(':');
  const size_t second = text.find(':', first + 1);
  const std::string_view hours = text.substr(0, first);
  const bool shaped = second != std::string_view::npos && second == first + 3 &&
                      text.size() == second + 3 && !hours.empty() && hours.size() <= 3 &&
                      std::all_of(hours.begin(), hours.end(), IsDigit) &&
                      IsDigit(text[first + 1]) && IsDigit(text[first + 2]) &&
                      IsDigit(text[second + 1]) && IsDigit(text[second + 2]);
  if (!shaped) return Fail(why, ShownText("Countdown", "is not of the form H:MM:SS"));
  const int64_t h = std::stoll(std::string(hours));
  const int64_t m = (text[first + 1] - '0') * 10 + (text[first + 2] - '0');
  const int64_t s = (text[second + 1] - '0') * 10 + (text[second + 2] - '0');
  if (m > 59 || s > 59) return Fail(why, ShownText("Countdown", "has minutes or seconds above 59"));
  return Bounded(h * 3600 + m * 60 + s, why);
}

}  // namespace

std::optional<int64_t> ParseCountdownDuration(std::string_view text, std::string* why) {
  if (text.empty()) return Fail(why, ShownText("Countdown", "is empty"));
  if (text.find(':') != std::string_view::npos) return ParseDisplay(text, why);
  static constexpr struct {
    char Unit;
    int64_t Seconds;
  } kUnits[] = {{'h', 3600}, {'m', 60}, {'s', 1}};
  int64_t total = 0;
  size_t nextUnit = 0;  // units come in the order of kUnits, each once
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start)
      return Fail(why, ShownText("Countdown", "needs a number before each unit: 10m, 90s, 1h30m"));
    if (i - start > kMaxDigits)
      return Fail(why, ShownText("Countdown", "is longer than a countdown holds (999:59:59)"));
    if (i == text.size()) return Fail(why, ShownText("Countdown", "needs a unit: 10m, 90s, 1h30m"));
    const int64_t number = std::stoll(std::string(text.substr(start, i - start)));
    char unit = text[i++];
    if (unit >= 'A' && unit <= 'Z') unit = static_cast<char>(unit - 'A' + 'a');
    size_t u = nextUnit;
    while (u < std::size(kUnits) && kUnits[u].Unit != unit) ++u;
    if (u == std::size(kUnits)) {
      const bool known = unit == 'h' || unit == 'm' || unit == 's';
      return Fail(why, known
                           ? ShownText("Countdown",
                                       "gives hours, minutes and seconds once each, in that order")
                           : ShownText("Countdown", "has a unit other than h, m and s"));
    }
    nextUnit = u + 1;
    total += number * kUnits[u].Seconds;
  }
  return Bounded(total, why);
}

std::string CountdownDisplayOf(int64_t seconds) {
  seconds = std::clamp<int64_t>(seconds, 0, kMaxCountdownSeconds);
  char text[16];
  std::snprintf(text, sizeof text, "%03d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

std::optional<int64_t> CountdownDisplaySeconds(std::string_view display) {
  if (display.size() != 9 || display[3] != ':' || display[6] != ':') return std::nullopt;
  for (size_t i : {0, 1, 2, 4, 5, 7, 8})
    if (!IsDigit(display[i])) return std::nullopt;
  const auto number = [&](size_t from, size_t count) {
    int64_t n = 0;
    for (size_t i = from; i < from + count; ++i) n = n * 10 + (display[i] - '0');
    return n;
  };
  const int64_t m = number(4, 2);
  const int64_t s = number(7, 2);
  if (m > 59 || s > 59) return std::nullopt;
  return number(0, 3) * 3600 + m * 60 + s;
}
