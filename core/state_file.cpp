#include "state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

constexpr char kHeader[] = "dawnrook-state 2";
constexpr char kFirstHeader[] = "dawnrook-state 1";

// Names come from one-line fields, but a hand-edited config.cfg is not bound by that.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// A word of a line: blanks (and the escape itself) escaped, so the word stays one.
std::string Escape(const std::string& text) {
  std::string word;
  for (char c : OneLine(text)) {
    if (c == '%')
      word += "%25";
    else if (c == ' ')
      word += "%20";
    else
      word += c;
  }
  // A lone "%" can't be confused with a real percent sign, which is written "%25".
  return word.empty() ? "%" : word;  // an empty word still takes its place
}

std::string Unescape(const std::string& word) {
  if (word == "%") return {};
  std::string text;
  // One pass from left to right, so unescaped text is never looked at again: "%2520" gives "%20",
  // not a blank. A "%" that starts neither sequence is kept as it is.
  for (size_t i = 0; i < word.size(); ++i) {
    if (word.compare(i, 3, "%20") == 0) {
      text += ' ';
      i += 2;
    } else if (word.compare(i, 3, "%25") == 0) {
      text += '%';
      i += 2;
    } else {
      text += word[i];
    }
  }
  return text;
}

// Wall seconds a clock can give: 1970 to the end of the year 9999 (UTC). A number past them
// is a damaged file, and would overflow the arithmetic done with it.
constexpr int64_t kLastWall = 253402300799;
// Local minutes of the same years, with a day to spare either side for the zone.
constexpr int64_t kFirstLocalMinute = -24 * 60;
constexpr int64_t kLastLocalMinute = kLastWall / 60 + 24 * 60;

// A number in [first, last]; nothing for anything else.
std::optional<int64_t> ToInt(const std::string& text, int64_t first, int64_t last) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long long value = std::stoll(text, &used);
    if (used != text.size() || value < first || value > last) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}
std::optional<int64_t> ToWall(const std::string& text) {
  return ToInt(text, 0, kLastWall);
}
std::optional<int64_t> ToLocalMinute(const std::string& text) {
  return ToInt(text, kFirstLocalMinute, kLastLocalMinute);
}

// Splits off the next word of a line (up to a blank); the rest stays.
std::string Word(std::string& rest) {
  const size_t blank = rest.find(' ');
  std::string word = rest.substr(0, blank);
  // With no blank left the word was the whole line and the rest becomes empty, so further calls
  // return empty words.
  rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
  return word;
}

bool MakeDirs(const std::string& dir, std::string* error) {
  if (dir.empty()) return true;
  std::string path;
  size_t from = 0;
  while (from <= dir.size()) {
    const size_t slash = dir.find('/', from);
    path = dir.substr(0, slash);
    // Makes each parent before its child: "/a/b" gives an empty path (skipped), then "/a", then
    // "/a/b". Going one past the size ends the loop after the last part.
    from = slash == std::string::npos ? dir.size() + 1 : slash + 1;
    if (path.empty()) continue;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

namespace {

const char* KindWord(TKeptAlert::TKind kind) {
  switch (kind) {
    case TKeptAlert::Alarm:
      return "alarm";
    case TKeptAlert::Snooze:
      return "snooze";
    case TKeptAlert::Timer:
      return "timer";
  }
  return "snooze";
}

std::optional<TKeptAlert::TKind> KindOf(const std::string& word) {
  if (word == "alarm") return TKeptAlert::Alarm;
  if (word == "snooze") return TKeptAlert::Snooze;
  if (word == "timer") return TKeptAlert::Timer;
  return std::nullopt;
}

// An alert: "snooze <due>" or "unanswered <kind> <due>", then one line a member:
// "member <time> <mask> <name>" (a countdown's mask is "-").
std::string AlertLines(const TKeptAlert& alert, bool snooze) {
  std::string lines = snooze ? "snooze " + std::to_string(alert.DueWall) + "\n"
                             : std::string("unanswered ") + KindWord(alert.Kind) + " " +
                                   std::to_string(alert.DueWall) + "\n";
  for (const TAlertMember& m : alert.Members)
    lines += "member " + Escape(m.Time) + " " + (m.Alarm ? Escape(m.DayMask) : std::string("-")) +
             " " + OneLine(m.Name) + "\n";
  return lines;
}

// The first version's lines: "rung <minute> <time> <mask> <name>" and
// "snooze <due> <time> <names>".
std::optional<TKeptState> ParseFirstVersion(std::istringstream& in) {
  TKeptState state;
  std::optional<int64_t> oldest;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string rest = line;
    const std::string kind = Word(rest);
    if (kind == "alive") {
      state.LastAlive = ToWall(rest);
      if (!state.LastAlive) return std::nullopt;
    } else if (kind == "rung") {
      const auto minute = ToLocalMinute(Word(rest));
      if (!minute) return std::nullopt;
      oldest = std::min(oldest.value_or(*minute), *minute);
    } else if (kind == "snooze") {
      const auto due = ToWall(Word(rest));
      if (!due) return std::nullopt;
      TKeptAlert snooze;
      snooze.DueWall = *due;
      TAlertMember member;
      member.Time = Unescape(Word(rest));
      member.Name = rest;
      member.Alarm = false;  // its alarms are not known: it follows no edit
      snooze.Members.push_back(std::move(member));
      state.Snoozes.push_back(std::move(snooze));
    } else {
      return std::nullopt;
    }
  }
  // Everything up to the last minute alive was walked, as far as it matters now.
  if (oldest && state.LastAlive)
    state.Walked.push_back({std::min(*oldest, LocalMinuteOf(*state.LastAlive)),
                            LocalMinuteOf(*state.LastAlive), 0, 0});
  return state;
}

// A member line of the alert above it.
bool TakeMember(std::string rest, TKeptAlert* alert) {
  if (!alert) return false;
  TAlertMember member;
  member.Time = Unescape(Word(rest));
  const std::string mask = Word(rest);
  member.Alarm = mask != "-";
  member.DayMask = member.Alarm ? Unescape(mask) : std::string();
  member.Name = rest;
  alert->Members.push_back(std::move(member));
  return true;
}

}  // namespace

std::string SerializeState(const TKeptState& state, size_t limit) {
  std::string text = std::string(kHeader) + "\n";
  if (state.LastAlive) text += "alive " + std::to_string(*state.LastAlive) + "\n";
  if (!state.Notice.empty()) text += "notice " + OneLine(state.Notice) + "\n";
  for (const TKeptCountdown& c : state.Countdowns)
    text += "countdown " + std::to_string(c.Timer) + " " + std::to_string(c.EndsWall) + "\n";
  // Skips are few (one an alarm at most) and come before what may be cut.
  for (const TSkippedOccurrence& skip : state.Skips)
    text += "skip " + std::to_string(skip.Minute) + " " + Escape(skip.Alarm.Time) + " " +
            Escape(skip.Alarm.DayMask) + " " + OneLine(skip.Alarm.Name) + "\n";
  bool everyAlert = true;
  for (const auto* list : {&state.Snoozes, &state.Unanswered}) {
    for (const TKeptAlert& alert : *list) {
      const std::string lines = AlertLines(alert, list == &state.Snoozes);
      if (!everyAlert || text.size() + lines.size() > limit) {
        everyAlert = false;
        continue;
      }
      text += lines;
    }
  }
  // The spans matter less than any alert, the ones walked longest ago least.
  if (!everyAlert) return text;
  std::vector<const TKeptSpan*> spans;
  for (const TKeptSpan& s : state.Walked) spans.push_back(&s);
  std::stable_sort(spans.begin(), spans.end(),
                   [](const TKeptSpan* a, const TKeptSpan* b) { return a->ToAge < b->ToAge; });
  for (const TKeptSpan* s : spans) {
    // However the clock went back and forth over restarts, an age stays one the reader takes.
    const auto age = [](int64_t seconds) { return std::to_string(std::min(seconds, kLastWall)); };
    const std::string line = "walked " + std::to_string(s->From) + " " + std::to_string(s->To) +
                             " " + age(s->FromAge) + " " + age(s->ToAge) + "\n";
    if (text.size() + line.size() > limit) break;
    text += line;
  }
  return text;
}

std::optional<TKeptState> ParseState(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  if (line == kFirstHeader) return ParseFirstVersion(in);
  if (line != kHeader) return std::nullopt;
  TKeptState state;
  TKeptAlert* alert = nullptr;  // the one the member lines below belong to
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string rest = line;
    const std::string kind = Word(rest);
    if (kind == "alive") {
      state.LastAlive = ToWall(rest);
      if (!state.LastAlive) return std::nullopt;
    } else if (kind == "notice") {
      state.Notice = rest;
    } else if (kind == "walked") {
      const auto from = ToLocalMinute(Word(rest));
      const auto to = ToLocalMinute(Word(rest));
      // Ages in seconds, no older than a clock can be.
      const auto fromAge = ToWall(Word(rest));
      const auto toAge = ToWall(rest);
      if (!from || !to || *from > *to || !fromAge || !toAge) return std::nullopt;
      state.Walked.push_back({*from, *to, *fromAge, *toAge});
    } else if (kind == "snooze") {
      const auto due = ToWall(rest);
      if (!due) return std::nullopt;
      state.Snoozes.push_back({TKeptAlert::Snooze, *due, {}});
      alert = &state.Snoozes.back();
    } else if (kind == "unanswered") {
      const auto of = KindOf(Word(rest));
      const auto due = ToWall(rest);
      if (!of || !due) return std::nullopt;
      state.Unanswered.push_back({*of, *due, {}});
      alert = &state.Unanswered.back();
    } else if (kind == "member") {
      if (!TakeMember(rest, alert)) return std::nullopt;
    } else if (kind == "skip") {
      const auto minute = ToLocalMinute(Word(rest));
      if (!minute) return std::nullopt;
      TSkippedOccurrence skip;
      skip.Minute = *minute;
      skip.Alarm.Time = Unescape(Word(rest));
      skip.Alarm.DayMask = Unescape(Word(rest));
      skip.Alarm.Name = rest;
      state.Skips.insert(std::move(skip));
    } else if (kind == "countdown") {
      const auto timer = ToInt(Word(rest), 1, 2);
      const auto ends = ToWall(rest);
      if (!timer || !ends) return std::nullopt;
      state.Countdowns.push_back({static_cast<int>(*timer), *ends});
    } else {
      return std::nullopt;
    }
  }
  return state;
}

std::optional<TKeptState> ReadStateFile(const std::string& path, std::string* error) {
  if (error) error->clear();
  // Without blocking: a pipe in its place must not hold up the start.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && error) *error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > kStateFileLimit) {
    if (error) *error = S_ISREG(st.st_mode) ? "too large" : "not a regular file";
    close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  std::optional<TKeptState> state = ParseState(text);
  if (!state && error) *error = "not a state file of this program";
  return state;
}

bool WriteStateFile(const std::string& path, const TKeptState& state, std::string* error) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && !MakeDirs(path.substr(0, slash), error)) return false;
  // Beside the target, hence on the same file system, as rename requires.
  const std::string temporary = path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  const std::string text = SerializeState(state);
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    // A signal before any byte was written is no failure; a short write simply continues from the
    // new offset.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that the final name doesn't come to point at data that has not
  // reached the disk.
  const bool complete = written == text.size() && fsync(fd) == 0;
  // close may overwrite errno.
  const int savedErrno = errno;
  close(fd);
  if (!complete || rename(temporary.c_str(), path.c_str()) != 0) {
    if (error) *error = std::strerror(complete ? errno : savedErrno);
    // Only after the reason is taken, since unlink can change errno as well.
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
