#include "state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

constexpr char kHeader[] = "dawnrook-state 1";
// Wall seconds a clock can give: 1970 to the end of the year 9999 (UTC). A number past them
// is a damaged file, and would overflow the arithmetic done with it.
constexpr int64_t kLastWall = 253402300799;
// Local minutes of the same years, with a day to spare for the zone.
constexpr int64_t kLastLocalMinute = kLastWall / 60 + 24 * 60;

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
  return word.empty() ? "%" : word;  // an empty word still takes its place
}

std::string Unescape(const std::string& word) {
  if (word == "%") return {};
  std::string text;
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

// A number in [0, last]; nothing for anything else.
std::optional<int64_t> ToInt(const std::string& text, int64_t last) {
  if (text.empty()) return std::nullopt;
  size_t used = 0;
  try {
    const long long value = std::stoll(text, &used);
    if (used != text.size() || value < 0 || value > last) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

// Splits off the next word of a line (up to a blank); the rest stays.
std::string Word(std::string& rest) {
  const size_t blank = rest.find(' ');
  std::string word = rest.substr(0, blank);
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

std::string SerializeState(const TKeptState& state) {
  std::ostringstream out;
  out << kHeader << "\n";
  if (state.LastAlive) out << "alive " << *state.LastAlive << "\n";
  for (const TRungRecord::TEntry& e : state.Rung)
    out << "rung " << e.Minute << " " << Escape(e.Alarm.Time) << " " << Escape(e.Alarm.DayMask)
        << " " << OneLine(e.Alarm.Name) << "\n";
  for (const TPendingSnooze& s : state.Snoozes)
    out << "snooze " << s.DueWall << " " << Escape(s.Time) << " " << OneLine(s.Summary) << "\n";
  return out.str();
}

std::optional<TKeptState> ParseState(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  TKeptState state;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string rest = line;
    const std::string kind = Word(rest);
    if (kind == "alive") {
      state.LastAlive = ToInt(rest, kLastWall);
      if (!state.LastAlive) return std::nullopt;
    } else if (kind == "rung") {
      const auto minute = ToInt(Word(rest), kLastLocalMinute);
      if (!minute) return std::nullopt;
      TRungRecord::TEntry entry;
      entry.Minute = *minute;
      entry.Alarm.Time = Unescape(Word(rest));
      entry.Alarm.DayMask = Unescape(Word(rest));
      entry.Alarm.Name = rest;
      state.Rung.push_back(std::move(entry));
    } else if (kind == "snooze") {
      const auto due = ToInt(Word(rest), kLastWall);
      if (!due) return std::nullopt;
      TPendingSnooze snooze;
      snooze.DueWall = *due;
      snooze.Time = Unescape(Word(rest));
      snooze.Summary = rest;
      state.Snoozes.push_back(std::move(snooze));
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
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) {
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
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool complete = written == text.size() && fsync(fd) == 0;
  const int savedErrno = errno;
  close(fd);
  if (!complete || rename(temporary.c_str(), path.c_str()) != 0) {
    if (error) *error = std::strerror(complete ? errno : savedErrno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
